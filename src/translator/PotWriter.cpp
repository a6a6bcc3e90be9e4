/*
 * Writes a gettext template to a stream, the header once and first, then one entry per tag. While
 * writing, it collects the names of unused tags and of those with long references, so both lists
 * are complete only after the last entry.
 */
#include "PotWriter.h"
#include "PoText.h"
#include "Text.h"

namespace vl::translator
{
bool IsComposedName(const std::string& name)
{
    static const char* const words[] = {"SC_", "CarDesc_", "Hint-",       "InputMap",
                                        "LS_", "CarType_", "MessageBox_", "Diff"};
    // The word may stand anywhere in the name, not just at its start.
    for (const char* word : words)
        if (Contains(name, word)) return true;
    return false;
}

void PotWriter::Header(const std::string& dateText)
{
    // gettext takes the entry with an empty msgid as the file's header.
    out_ << "# Vellora translation.\n"
            "# .pot template by VL-Translator tool, 2022-04-09.\n"
            "#\n"
            "#, fuzzy\n"
            "msgid \"\"\n"
            "msgstr \"\"\n"
            "\"Project-Id-Version: PACKAGE VERSION\\n\"\n"
            "\"Report-Msgid-Bugs-To: \\n\"\n"
            "\"POT-Creation-Date: "
         << dateText
         << "\\n\"\n"
            "\"PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\\n\"\n"
            "\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\"\n"
            "\"Language-Team: LANGUAGE <LL@li.org>\\n\"\n"
            "\"Language: \\n\"\n"
            "\"MIME-Version: 1.0\\n\"\n"
            "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\"Content-Transfer-Encoding: 8bit\\n\"\n"
            "\n";
}

void PotWriter::Entry(const TagEntry& entry)
{
    if (entry.comment.empty()) log_.Line("COMMENT empty for: " + entry.name);
    out_ << "#. " << entry.comment << '\n';
    if (!entry.layoutRefs.empty()) out_ << entry.layoutRefs << '\n';
    if (!entry.sourceRefs.empty()) out_ << entry.sourceRefs << '\n';
    Note(entry);
    // The tag name serves as context, which keeps two tags with the same English text apart.
    out_ << "msgctxt \"" << PoEscape(entry.name) << "\"\n";
    out_ << "msgid \"" << PoEscape(entry.text) << "\"\n";
    out_ << "msgstr \"\"\n\n";
}

void PotWriter::Note(const TagEntry& entry)
{
    const std::size_t length = entry.layoutRefs.size() + entry.sourceRefs.size();
    // Both kinds of references count together: 200 and 101 characters are listed as 301, while
    // exactly 300 is not listed.
    if (length > 300) long_ += "  " + entry.name + " " + std::to_string(length) + "\n";
    if (length == 0 && !IsComposedName(entry.name)) unused_ += "  " + entry.name + "\n";
}
} // namespace vl::translator
