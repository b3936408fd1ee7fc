/*
 * Reads a player's profile from its text or XML file, writes it back and works out the totals
 * shown for it. A table of IndexedField entries ties each array to its key, so both readers and
 * both writers share one description of the format. Reading goes from userFromFileName to the
 * reader for the file's ending, which fills a fresh tUser through storeEntry and hands it out only
 * if the id proves usable. Derived totals are not touched by loading: reCalculateScore and
 * updateRating must be called after the arrays change.
 */
#include "shell/tUser.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/xml.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/tUsers.h"
#include "shell/tss.h"

namespace {

// One indexed value of a profile: its key in the text format, its names in the XML format and its array.
struct IndexedField {
    const char* textKey;
    const char* xmlIndexAttribute;
    // Null for an index outside the array, which is how a reader learns that an entry names
    // nothing.
    int* (*slot)(tUser&, int index);
    // Does not check the index; the writers stay within 1 to last.
    int (*value)(const tUser&, int index);
    // The last index written to a file, equal to the array size less one.
    int last;
    // A score, merit or achievement entry: a whole number from 0 to this. -1: any number is read.
    int highest = -1;
};

// The array is a template argument, so each instance is a plain function that fits the table's
// pointer. For totem N is 6: indexes 1 to 5 give a slot, 0 and 6 give null.
template <size_t N, std::array<int, N> tUser::*Array>
int* slotOf(tUser& user, int index) {
    if (index < 1 || index >= int(N)) return nullptr;
    return &(user.*Array)[size_t(index)];
}

template <size_t N, std::array<int, N> tUser::*Array>
int valueOf(const tUser& user, int index) {
    return (user.*Array)[size_t(index)];
}

// Takes the array size from the member's own type, so the bounds check follows the declaration in
// tUser. The trailing argument is the highest value; left out, the field keeps its default of -1.
#define PROFILE_ARRAY(key, attribute, array, last, ...)                                          \
    IndexedField {                                                                               \
        key, attribute, slotOf<std::tuple_size_v<decltype(tUser::array)>, &tUser::array>,        \
            valueOf<std::tuple_size_v<decltype(tUser::array)>, &tUser::array>, last, __VA_ARGS__ \
    }

// In file order; pairs are written interleaved index by index.
const IndexedField kLevelScore =
    PROFILE_ARRAY("levelScore", "level", levelScores, CAMPAIGN_LEVELS, HIGHEST_LEVEL_SCORE);
const IndexedField kLevelMerit = PROFILE_ARRAY("levelMerit", "level", levelMerits, CAMPAIGN_LEVELS, HIGHEST_MERIT);
const IndexedField kBonusScore =
    PROFILE_ARRAY("bonusScore", "level", BonusScores, BONUS_LEVELS, HIGHEST_LEVEL_SCORE);
const IndexedField kBonusMerit = PROFILE_ARRAY("bonusMerit", "level", BonusMerits, BONUS_LEVELS, HIGHEST_MERIT);
const IndexedField kChallengeScore =
    PROFILE_ARRAY("challengeScore", "level", challengeLevelScores, CHALLENGE_LEVELS, HIGHEST_LEVEL_SCORE);
const IndexedField kChallengeMerit =
    PROFILE_ARRAY("challengeMerit", "level", challengeLevelMerits, CHALLENGE_LEVELS, HIGHEST_MERIT);
const IndexedField kTotem = PROFILE_ARRAY("totem", "totemid", totem, TOTEMS, 2);
// No highest value is given, so storeEntry takes the lenient path for these entries.
const IndexedField kStoryboard = PROFILE_ARRAY("storyboard", "story", storyboards, STORYBOARDS);
const IndexedField kAchievementState =
    PROFILE_ARRAY("achievementState", "achievement", achievements, ACHIEVEMENT_SLOTS, 1);
const IndexedField kAchievementCounter =
    PROFILE_ARRAY("achievementCounter", "achievement", achievementCounter, ACHIEVEMENT_SLOTS, INT_MAX);
#undef PROFILE_ARRAY

// What the readers look for; its order does not matter to them. A new field must be added here to
// be read and in kWriteOrder to be written.
const IndexedField* const kIndexedFields[] = {&kLevelScore,       &kLevelMerit,        &kBonusScore, &kBonusMerit,
                                              &kChallengeScore,   &kChallengeMerit,    &kTotem,      &kStoryboard,
                                              &kAchievementState, &kAchievementCounter};

// The writing order: a group of one or two fields walked together over their indexes.
struct FieldGroup {
    const IndexedField* first;
    // Null for a field written alone. A pair must have the same last index, because the writers
    // take the bound from the first field.
    const IndexedField* second;
};
// For the first group this gives levelScore(1,...), levelMerit(1,...), levelScore(2,...) and so
// on, up to index 75.
const FieldGroup kWriteOrder[] = {
    {&kLevelScore, &kLevelMerit}, {&kBonusScore, &kBonusMerit}, {&kChallengeScore, &kChallengeMerit},
    {&kTotem, nullptr},           {&kStoryboard, nullptr},      {&kAchievementState, &kAchievementCounter}};

// The sum of entries 1..N-1, held within an int whatever they hold.
template <size_t N>
long long sumOf(const std::array<int, N>& values) {
    long long sum = 0;
    for (size_t i = 1; i < N; ++i) sum += values[i];
    return sum;
}

// Clamps instead of wrapping, so a total built from odd values set in memory stays at the nearest
// int limit.
int withinInt(long long value) {
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

bool endsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The result points into the caller's text and must not outlive it.
std::string_view trimmedBlanks(std::string_view text) {
    size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(i, end - i);
}

// A whole non-negative number and nothing else but blanks around it.
std::optional<int> strictId(const std::string& text) {
    const std::string_view digits = trimmedBlanks(text);
    if (digits.empty()) return std::nullopt;
    long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so a long run of digits stops here well before the long long
        // could overflow. 2147483647 passes and 2147483648 does not.
        if (value > INT_MAX) return std::nullopt;
    }
    return int(value);
}

// A profile's id as its file gives it: why it cannot be used, or empty when `id` holds it.
std::string readId(const std::string& text, int& id) {
    const std::string_view number = trimmedBlanks(text);
    const bool negative = !number.empty() && number[0] == '-';
    const std::string_view digits = negative ? number.substr(1) : number;
    const bool allDigits =
        !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!allDigits) return "has no valid playerId";
    // A minus sign rules the id out whatever follows, so "-0" is refused as well.
    const std::optional<int> value = negative ? std::nullopt : strictId(std::string(digits));
    if (!value || *value > HIGHEST_PROFILE_ID)
        return "has the playerId " + std::string(number) + ", which no profile can have (0 to " +
               std::to_string(HIGHEST_PROFILE_ID) + ")";
    id = *value;
    return {};
}

// Logs and nothing more; the caller must itself return null for the profile to be skipped.
void skipDamaged(const std::string& fileName, const std::string& why) {
    bl::writelog("The profile " + fileName + " " + why + "; it is skipped and left as it is.");
}

// A line of the form key=value. Besides the parser's own rule, the part before the first "=" names the
// key, so that a value holding "(" (a player's name) still belongs to its key.
bool isSettingLine(const char* key, const std::string& line) {
    if (bl::findCommand(key, line)) return true;
    const size_t equals = line.find('=');
    return equals != std::string::npos && bl::sameIgnoringCase(std::string_view(line).substr(0, equals), key);
}

// Stores one indexed entry read from a profile. Scores, merits and the achievements' entries are checked, so
// that a damaged line can neither complete a level, reach an achievement, overflow a total nor lose the rest
// of the profile: one that names no entry is logged and skipped, one whose value is not a whole number in
// range is logged and read as 0 (not completed, not reached, nothing counted).
void storeEntry(tUser& user, const IndexedField& field, const std::string& indexText, const std::string& valueText,
                const std::string& fileName, const std::string& what) {
    // Unchecked fields: the value is taken as bl::toInt gives it, and an index outside the array
    // is dropped without a log line.
    if (field.highest < 0) {
        if (int* slot = field.slot(user, bl::toInt(indexText))) *slot = bl::toInt(valueText);
        return;
    }
    const std::optional<int> index = strictId(indexText);
    // An index that is no number and one outside the array both end up as null here, so both are
    // reported as damaged.
    int* slot = index ? field.slot(user, *index) : nullptr;
    if (!slot) {
        bl::writelog("The profile " + fileName + " has a damaged entry " + what + "; it is skipped.");
        return;
    }
    const std::optional<int> value = strictId(valueText);
    // levelScore(3,10000001) is above the limit, so level 3 is set to 0. Storing the 0 also
    // overrides a value that an earlier line gave for the same index.
    if (!value || *value > field.highest) {
        bl::writelog("The profile " + fileName + " has a damaged entry " + what + "; it is read as 0.");
        *slot = 0;
        return;
    }
    *slot = *value;
}

// Bytes a profile written by the game never holds: a text profile with them is not a profile.
bool looksBinary(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == 0x7f;
    });
}

std::shared_ptr<tUser> readTextProfile(const std::string& fileName, const std::string& text) {
    if (text.empty()) {
        skipDamaged(fileName, "is empty");
        return nullptr;
    }
    if (looksBinary(text)) {
        skipDamaged(fileName, "is not a text profile");
        return nullptr;
    }
    // toText ends each line with a line feed, so a missing one at the end means the tail of the
    // file was lost. This must come after the empty test, as back() needs at least one character.
    if (text.back() != '\n') {
        skipDamaged(fileName, "is cut short");
        return nullptr;
    }
    auto user = std::make_shared<tUser>();
    // Kept as text until the end, so that a missing id line and an unusable id get different
    // messages.
    std::optional<std::string> idText;
    // Lines may come in any order, and when a key is repeated the later line wins, for the id too.
    for (const std::string& line : bl::textLines(text)) {
        if (isSettingLine("playerName", line)) user->name = tUser::cleanName(bl::getSetting(line));
        if (isSettingLine("playerID", line)) idText = bl::getSetting(line);
        if (isSettingLine("nextLevel", line)) user->nextLevel = bl::toInt(bl::getSetting(line));
        if (isSettingLine("seenIntro", line)) user->seenIntro = bl::toInt(bl::getSetting(line));
        for (const IndexedField* field : kIndexedFields) {
            if (!bl::findCommand(field->textKey, line)) continue;
            storeEntry(*user, *field, bl::getArg(line, 1), bl::getArg(line, 2), fileName, "\"" + line + "\"");
        }
    }
    // The id is judged last; without a usable one the values gathered so far are dropped with the
    // user, so no half-identified profile reaches the caller.
    const std::string problem = idText ? readId(*idText, user->id) : "has no playerId line";
    if (!problem.empty()) {
        skipDamaged(fileName, problem);
        return nullptr;
    }
    return user;
}

std::shared_ptr<tUser> readXmlProfile(const std::string& fileName, const std::string& path) {
    // The bytes are loaded just to give an unreadable or empty file its own message; the reader
    // then opens the path itself.
    auto bytes = platform::LoadBytes(path);
    if (!bytes) {
        skipDamaged(fileName, "cannot be read");
        return nullptr;
    }
    if (bytes->empty()) {
        skipDamaged(fileName, "is empty");
        return nullptr;
    }
    auto reader = platform::XmlTextReader::fromFile(path);
    if (!reader) {
        skipDamaged(fileName, "cannot be read");
        return nullptr;
    }
    auto user = std::make_shared<tUser>();
    std::optional<std::string> idText;
    int result = 0;
    // 1 means another node was read. The loop also stops on an error, which is why the result is
    // kept and tested afterwards.
    while ((result = reader->read()) == 1) {
        std::string key = reader->getAttribute("name");
        // Keys are compared in lower case because saveUser writes mixed forms such as "playername"
        // and "playerId". Only ASCII letters change, whatever the locale.
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
        // Nodes without a name, such as the saveGameData root, carry no setting.
        if (key.empty()) continue;
        const std::string value = reader->getAttribute("value");
        if (key == "playername") user->name = tUser::cleanName(value);
        if (key == "playerid") idText = value;
        if (key == "nextlevel") user->nextLevel = bl::toInt(value);
        if (key == "seenintro") user->seenIntro = bl::toInt(value);
        for (const IndexedField* field : kIndexedFields) {
            if (!bl::sameIgnoringCase(key, field->textKey)) continue;
            const std::string index = reader->getAttribute(field->xmlIndexAttribute);
            storeEntry(*user, *field, index, value, fileName,
                       std::string(field->textKey) + " " + field->xmlIndexAttribute + "=\"" + index +
                           "\" value=\"" + value + "\"");
        }
    }
    // An error deep in the file shows up after earlier entries were already stored, so the whole
    // user is thrown away instead of returning part of a profile.
    if (result < 0) {
        skipDamaged(fileName, "is not well-formed XML (" + reader->error() + ")");
        return nullptr;
    }
    const std::string problem = idText ? readId(*idText, user->id) : "has no playerId";
    if (!problem.empty()) {
        skipDamaged(fileName, problem);
        return nullptr;
    }
    return user;
}

}  // namespace

// Applied on reading and again on writing. Without it a name holding a line feed and "playerId=7"
// would be read back as a second id line. Bytes from 0x80 up are kept, so UTF-8 names survive.
std::string tUser::cleanName(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) continue;
        out += ch;
    }
    return out;
}

// A level counts as completed once its score is above 0. The percentage covers campaign levels
// alone and is cut, not rounded: 50 of 75 gives 66. Merits and the rating are left to
// updateRating.
void tUser::reCalculateScore() {
    score = withinInt(sumOf(levelScores) + sumOf(challengeLevelScores) + sumOf(BonusScores));
    int completed = 0;
    for (int i = 1; i <= CAMPAIGN_LEVELS; ++i)
        if (levelScores[i] > 0) ++completed;
    percentageComplete = int(double(completed) / CAMPAIGN_LEVELS * 100.0);
    achievementCount = 0;
    // Slots 22 to 29 are loaded and saved like the others but do not add to this count.
    for (int i = 1; i <= 21; ++i)
        if (achievements[i] == 1) ++achievementCount;
}

// Challenge merits are left out: 75 campaign and 5 bonus levels at 2 each make the top of 160. A
// sum outside 0 to 160 leaves the old rating in place.
void tUser::updateRating() {
    merits = withinInt(sumOf(levelMerits) + sumOf(BonusMerits));
    if (merits < 0 || merits > 160) return;
    // Names the band by its last value: 0 to 9 give 9, 37 gives 39, 159 gives 159. A full 160 has
    // a text of its own.
    const int step = merits == 160 ? 160 : (merits / 10) * 10 + 9;
    rating = tss::gettxt("[rating" + std::to_string(step) + "]");
}

// Depends on the current language, so the same profile is saved under another name after the
// language changes.
std::string tUser::fileName() const {
    return "User" + std::to_string(id) + (g.language == LANGUAGE_ENGLISH ? ".txt" : ".xml");
}

// The name is cleaned here too, since the field is public and may have been set without cleanName.
std::string tUser::toText() const {
    std::vector<std::string> lines = {"playerName=" + cleanName(name), "playerId=" + std::to_string(id),
                                      "nextLevel=" + std::to_string(nextLevel),
                                      "seenIntro=" + std::to_string(seenIntro)};
    for (const FieldGroup& group : kWriteOrder) {
        // The totem lines keep their blank after the comma.
        const std::string separator = group.first == &kTotem ? ", " : ",";
        for (int i = 1; i <= group.first->last; ++i) {
            for (const IndexedField* field : {group.first, group.second}) {
                if (!field) continue;
                lines.push_back(std::string(field->textKey) + "(" + std::to_string(i) + separator +
                                std::to_string(field->value(*this, i)) + ")");
            }
        }
    }
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Derived totals are not written; they have to be recalculated after a load.
bool tUser::saveUser() const {
    const std::string path = g.settingsFolder + fileName();
    bool saved = false;
    if (g.language == LANGUAGE_ENGLISH) {
        saved = platform::SaveTextAtomically(path, toText());
    } else {
        platform::XmlDoc doc;
        platform::XmlNode root = doc.setRootElement("saveGameData");
        // A null indexName marks a plain setting: the index attribute is left out and `index` is
        // ignored.
        auto add = [&root](const std::string& key, const char* indexName, int index, int value) {
            platform::XmlNode node = root.addChild("userSetting");
            node.addAttribute("name", key);
            if (indexName) node.addAttribute(indexName, std::to_string(index));
            node.addAttribute("value", std::to_string(value));
        };
        // Written by hand because `add` takes whole numbers only.
        platform::XmlNode nameNode = root.addChild("userSetting");
        nameNode.addAttribute("name", "playername");
        nameNode.addAttribute("value", cleanName(name));
        add("playerId", nullptr, 0, id);
        add("nextLevel", nullptr, 0, nextLevel);
        add("seenIntro", nullptr, 0, seenIntro);
        for (const FieldGroup& group : kWriteOrder)
            for (int i = 1; i <= group.first->last; ++i)
                for (const IndexedField* field : {group.first, group.second})
                    if (field) add(field->textKey, field->xmlIndexAttribute, i, field->value(*this, i));
        saved = doc.saveFile(path);
    }
    if (!saved) {
        bl::writelog("Could not save the profile " + path + "; the file before stays.");
        // A failed save of another profile is just logged; the player is told when it is the one
        // being played.
        if (tUsers::currentUser.get() == this) tUsers::tellProgressCannotBeKept(path);
    }
    return saved;
}

// In English both formats are read, in other languages only XML. A file with another ending, or a
// text profile outside English, gives null without a log line, unlike a damaged one.
std::shared_ptr<tUser> tUser::userFromFileName(const std::string& fileName) {
    const std::string path = g.settingsFolder + fileName;
    if (g.language == LANGUAGE_ENGLISH && endsWith(fileName, "txt")) {
        auto text = platform::LoadText(path);
        if (!text) {
            skipDamaged(fileName, "cannot be read");
            return nullptr;
        }
        return readTextProfile(fileName, *text);
    }
    if (endsWith(fileName, "xml")) return readXmlProfile(fileName, path);
    return nullptr;
}
