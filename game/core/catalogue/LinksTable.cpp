#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/JsonRecord.h"

namespace orc::game::catalogue_tables {

namespace {

// A link is handed to the system's browser, so it must be a plain web address: https, a host,
// and nothing a program could read as more than one argument.
std::string ReadLink(JsonRecord& links, const char* field) {
    const std::string link = links.String(field);
    constexpr std::string_view kScheme = "https://";
    bool plain = link.rfind(kScheme, 0) == 0 && link.size() > kScheme.size();
    for (const unsigned char c : link)
        plain = plain && c > 0x20 && c != 0x7f;
    if (!plain)
        links.Where(field).Fail("\"" + link + "\" is not a plain https:// address");
    return link;
}

}  // namespace

void ReadLinks(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    JsonRecord links(document, FieldContext{file, "", ""});
    catalogue.storePageLink = ReadLink(links, "storePage");
    catalogue.communityPageLink = ReadLink(links, "communityPage");
    links.RejectUnknownFields();
}

}  // namespace orc::game::catalogue_tables
