/*
 * Builds roff and shell text from option tables and help texts, returned as strings. The manual
 * page joins help blocks laid out by verbatim() with option lists from manual_options(). The bash
 * script gets flat word lists from bash_words(); the zsh script gets argument specs from
 * zsh_specs() and command summaries that summary_of() cuts out of the program's own help. The
 * functions share no state. What matters is the order of the steps: help text is joined or cut
 * first, then escaped for the language it lands in, and shell words are quoted last.
 */
#include "program_documents.hpp"

#include "eqconv/errors.hpp"
#include "eqconv/quoting.hpp"
#include "options.hpp"

#include <string>

namespace eqconv::cli {
namespace {

// Text for roff: backslashes escaped, a line that starts with '.' or '\''
// kept from being read as a request.
std::string roff_text(std::string_view text) {
    std::string out;
    // True at the start because callers put the result after a newline as well as inside a line.
    // The zero-width \& is harmless in the second case.
    bool line_start = true;
    for (const char c : text) {
        if (line_start && (c == '.' || c == '\'')) out += "\\&";
        // A bare backslash would start a roff escape, and a bare '-' may be set as a typographic
        // hyphen that cannot be pasted back as an option. So "--keep" becomes "\-\-keep".
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
        line_start = c == '\n';
    }
    return out;
}

// A block of text as it is laid out in --help.
std::string verbatim(std::string_view text) {
    while (text.starts_with('\n')) text.remove_prefix(1);
    while (text.ends_with('\n')) text.remove_suffix(1);
    // Without this a command that has no notes or examples would leave an empty unfilled paragraph
    // in the page.
    if (text.empty()) return {};
    return ".PP\n.nf\n" + roff_text(text) + "\n.fi\n";
}

// An option's description, its lines joined.
std::string description(std::string_view help) {
    std::string out;
    for (const char c : help) {
        // Help texts break lines with a newline and an indent. "csv and\n  ufoorbit" gets one
        // blank for the newline, then the test below drops the two indent blanks, giving "csv and
        // ufoorbit".
        if (c == '\n') {
            out += ' ';
            continue;
        }
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}

// The options of a table with their descriptions; an option without one
// shares the next one's.
template <typename Each>
void for_each_option(const OptionTable& table, Each each) {
    const auto& options = table.options;
    for (std::size_t k = 0; k < options.size(); ++k) {
        // Walks forward from the option itself, so one with its own help stops at once. When no
        // later option has help either, the callback gets an empty view.
        std::size_t described = k;
        while (described < options.size() && options[described].help.empty()) ++described;
        each(options[k], described < options.size() ? options[described].help : std::string_view());
    }
}

// Names pile up until an option with help arrives, and that option's entry then carries the whole
// group. Two aliases followed by a described option thus share one .TP paragraph.
std::string manual_options(const OptionTable& table) {
    std::string out;
    std::string names;
    for (const Option& o : table.options) {
        if (!names.empty()) names += ", ";
        if (o.short_name != 0) names += std::string("\\fB\\-") + o.short_name + "\\fR, ";
        names += "\\fB\\-\\-" + roff_text(o.name) + "\\fR";
        if (o.takes_value()) names += "=\\fI" + roff_text(o.value) + "\\fR";
        if (o.help.empty()) continue;
        // The help is joined before it is escaped, so a line break inside it cannot put a '.' at
        // the start of a roff line.
        out += ".TP\n" + names + "\n" + roff_text(description(o.help)) + "\n";
        names.clear();
    }
    return out;
}

// The commands' one-line summaries, from the program's help ("  radec
// precess ...", continued on lines indented further).
std::string summary_of(const CommandHelp& program, std::string_view name) {
    std::string_view text = program.head;
    // The leading newline and two blanks tie the match to a line of the command list, and the
    // trailing blank keeps a name from matching a longer one that begins with it. A name that is
    // not found gives an empty summary.
    const std::string key = "\n  " + std::string(name) + " ";
    std::size_t at = text.find(key);
    if (at == std::string_view::npos) return {};
    text.remove_prefix(at + key.size());
    std::string out;
    for (;;) {
        const std::size_t end = text.find('\n');
        // On the last line `end` is npos, and substr then takes all the rest; the loop must break
        // before remove_prefix, which could not use npos.
        std::string_view line = text.substr(0, end);
        while (line.starts_with(' ')) line.remove_prefix(1);
        if (!out.empty()) out += ' ';
        out += line;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        // A continuation is indented past the names.
        if (!text.starts_with("           ")) break;
    }
    return out;
}

// Text inside single quotes of a shell script.
std::string single_quoted(std::string_view text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A zsh _arguments description: its brackets and colons escaped.
std::string zsh_description(std::string_view help) {
    std::string out;
    for (const char c : description(help)) {
        if (c == '[' || c == ']' || c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// A flat list for compgen -W, split at blanks. A flag with a short name gives "-q --quiet", and an
// option that takes a value ends in '=', which the script tests for.
std::string bash_words(const OptionTable& table) {
    std::string words;
    for_each_option(table, [&](const Option& o, std::string_view) {
        if (!words.empty()) words += ' ';
        if (o.short_name != 0) words += std::string("-") + o.short_name + " ";
        words += "--" + std::string(o.name) + (o.takes_value() ? "=" : "");
    });
    return words;
}

std::string bash_script(const CommandHelp& program, std::span<const DocumentedCommand> commands) {
    std::string names;
    // Each name brings its own trailing blank, which also separates the last command from the
    // first option word appended below.
    for (const DocumentedCommand& c : commands) names += std::string(c.name) + " ";
    std::string out =
        "# bash completion for eqconv, made by 'eqconv --completion=bash'.\n"
        "_eqconv() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} words\n"
        "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        "        words=" + single_quoted(names + bash_words(program.options)) + "\n"
        "    else\n"
        "        case ${COMP_WORDS[1]} in\n";
    for (const DocumentedCommand& c : commands)
        out += "        " + std::string(c.name) + ") words=" + single_quoted(bash_words(c.help->options)) + " ;;\n";
    // An unknown command gets no option words, but operands still complete to file names. compopt
    // suppresses the blank after a sole match ending in '=', so that the value can be typed
    // straight on.
    out +=
        "        *) words= ;;\n"
        "        esac\n"
        "        if [[ $cur != -* ]]; then\n"
        "            COMPREPLY=($(compgen -f -- \"$cur\"))\n"
        "            return\n"
        "        fi\n"
        "    fi\n"
        "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
        "    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]]; then compopt -o nospace; fi\n"
        "}\n"
        "complete -F _eqconv eqconv\n";
    return out;
}

// Each spec line ends in a backslash that continues the _arguments call, so the caller must put a
// further argument after the result.
std::string zsh_specs(const OptionTable& table) {
    std::string out;
    for_each_option(table, [&](const Option& o, std::string_view help) {
        const std::string described = "[" + zsh_description(help) + "]";
        const std::string value = o.takes_value() ? ":" + std::string(o.value) + ":" : "";
        const std::string name = "--" + std::string(o.name) + (o.takes_value() ? "=" : "");
        if (o.short_name != 0) {
            const std::string s = std::string("-") + o.short_name;
            // The parenthesised list stops zsh from offering either spelling once one is given.
            // The braces stay outside the quotes so that the shell expands them into two specs:
            // '(-q --quiet)'{-q,--quiet}'[...]'.
            out += "            " + single_quoted("(" + s + " --" + std::string(o.name) + ")") + "{" + s + "," + name +
                   "}" + single_quoted(described + value) + " \\\n";
        } else {
            out += "            " + single_quoted(name + described + value) + " \\\n";
        }
    });
    return out;
}

std::string zsh_script(const CommandHelp& program, std::span<const DocumentedCommand> commands) {
    std::string out =
        "#compdef eqconv\n"
        "# zsh completion for eqconv, made by 'eqconv --completion=zsh'.\n"
        "_eqconv() {\n"
        "    local -a commands\n"
        "    commands=(\n";
    for (const DocumentedCommand& c : commands)
        out += "        " + single_quoted(std::string(c.name) + ":" + summary_of(program, c.name)) + "\n";
    // Word 2 is the command itself. For later words the script shifts `words` and lowers CURRENT
    // with it, so that _arguments sees the command as word 1 and the two stay in step.
    out +=
        "    )\n"
        "    if (( CURRENT == 2 )); then\n"
        "        _arguments \\\n" +
        zsh_specs(program.options) +
        "            '1:command:{_describe command commands}'\n"
        "        return\n"
        "    fi\n"
        "    shift words\n"
        "    (( CURRENT-- ))\n"
        "    case $words[1] in\n";
    // The file operand spec closes the continued list that zsh_specs() leaves open.
    for (const DocumentedCommand& c : commands)
        out += "    " + std::string(c.name) + ")\n        _arguments \\\n" + zsh_specs(c.help->options) +
               "            '*:file:_files' ;;\n";
    out +=
        "    esac\n"
        "}\n"
        "_eqconv \"$@\"\n";
    return out;
}

}  // namespace

std::string manual_page(const CommandHelp& program, std::span<const DocumentedCommand> commands,
                        std::string_view version) {
    std::string out = ".\\\" The manual page of eqconv, made by 'eqconv --man' from its help texts.\n"
                      ".TH EQCONV 1 \"\" \"eqconv " +
                      roff_text(version) +
                      "\" \"User Commands\"\n"
                      ".SH NAME\n"
                      "eqconv \\- move positions and meteor orbits from one equinox to another\n"
                      ".SH DESCRIPTION\n" +
                      verbatim(program.head) + ".SH OPTIONS\n" + manual_options(program.options) +
                      verbatim(program.notes) + ".SH COMMANDS\n";
    // Every `help` pointer is followed without a test, so it must not be null. A command's parts
    // come in the order usage, options, notes, examples; empty ones add nothing.
    for (const DocumentedCommand& c : commands) {
        out += ".SS " + roff_text(c.name) + "\n" + verbatim(c.help->head) + manual_options(c.help->options) +
               verbatim(c.help->notes) + verbatim(c.help->examples);
    }
    return out;
}

std::string completion_script(std::string_view shell, const CommandHelp& program,
                              std::span<const DocumentedCommand> commands) {
    if (shell == "bash") return bash_script(program, commands);
    if (shell == "zsh") return zsh_script(program, commands);
    throw UsageError("invalid shell " + quoted(shell, argument) + " for '--completion': bash or zsh");
}

}  // namespace eqconv::cli
