#pragma once
#include "Layout.h"
#include "LogFile.h"
#include "SourceFiles.h"
#include "TagFile.h"

#include <ostream>
#include <string>
#include <vector>

namespace vl::translator
{
struct TranslatorOptions
{
    // Prefix of every path; the tool runs two levels below the repository root.
    std::string root = "../../";
    // The template's creation date; empty means now.
    std::string dateText;
};

// One run: tag file, layouts and sources in, "locale/vl.pot" and
// "locale/vl.log" out, progress on the console.
class Translator
{
public:
    Translator(const TranslatorOptions& options, std::ostream& console);
    void Run();

private:
    bool ReadTagFile();
    bool ShowCounts();
    void ListFiles();
    void ReadLayouts();
    void ReadSources();
    void FindUses();
    void WriteTemplate();
    void End(const std::string& unused, const std::string& longRefs);

    std::string TagFilePath() const { return root_ + "data/gui/core_language_en_tag.xml"; }
    std::string LocalePath(const std::string& name) const { return root_ + "locale/" + name; }

    std::string root_;
    std::string dateText_;
    std::ostream& console_;
    LogFile log_;
    TagList tags_;
    std::vector<LayoutFile> layouts_;
    std::vector<SourceFile> sources_;
};
} // namespace vl::translator
