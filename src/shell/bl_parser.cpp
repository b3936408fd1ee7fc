// The line commands every data file of the game is written in, and a few small drawing helpers.
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "platform/platform.h"
#include "shell/bl.h"
#include "shell/globals.h"
#include "shell/lineCommand.h"
#include "shell/tFonts.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int bl::findCommand(const std::string& command, const std::string& line) {
    return lineCommand::findCommand(command, line) ? 1 : 0;
}

std::string bl::getArg(const std::string& line, int n) {
    return lineCommand::getArg(line, n);
}

std::string bl::getSetting(const std::string& line) {
    return lineCommand::getSetting(line);
}

bool bl::sameIgnoringCase(std::string_view a, std::string_view b) {
    return lineCommand::sameIgnoringCase(a, b);
}

// The search resumes after the inserted text, so a replacement that holds the placeholder is not
// replaced again and the loop ends: '#' replaced by "##" turns "a#b" into "a##b". An empty
// replacement deletes the placeholder.
std::string bl::replaceAll(std::string text, char placeholder, const std::string& with) {
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + with.size()))
        text.replace(at, 1, with);
    return text;
}

std::string bl::withoutQuotes(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

// Blank lines inside the text are kept, but a newline at the very end adds no empty line:
// "a\r\n\nb\n" gives "a", "" and "b". One carriage return is cut from each line end, so both
// newline styles read alike.
std::vector<std::string> bl::textLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
        start = end + 1;
    }
    return lines;
}

// Reads blanks, one optional sign and then digits up to the first other character, so " -12px"
// gives -12 and text without a number gives 0.
int bl::toInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the value here at each digit keeps the next multiplication by ten within long
        // long, however many digits follow. The limit is one above INT_MAX so that a long negative
        // number still reaches INT_MIN exactly.
        if (value > INT_MAX) value = INT_MAX + 1LL;  // saturates below
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

float bl::toFloat(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    // from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand.
    if (i < text.size() && text[i] == '+') ++i;
    float value = 0;
    auto result = std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) return 0;
    // from_chars also reads "inf" and "nan" as numbers; the finite check turns them into 0, like
    // text that is no number.
    if (result.ec != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

float bl::getDist(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

void bl::resetTransform() {
    platform::SetAlpha(1);
    platform::SetRotation(0);
    platform::SetScale(1, 1);
}

void bl::drawProgressBar(float x, float y, float percent) {
    constexpr int kFront = 0, kFill = 1, kBack = 2;
    if (!g.imgProgressBar) return;
    platform::DrawImage(g.imgProgressBar, x, y, kBack);
    // A progress worked out from a zero duration can be infinite or not a number, and converting
    // either to int is undefined: the fill is held to 0..60 first (not a number shows none).
    float fill = 60 * percent / 100;
    int fillWidth = fill > 0 ? int(std::min(fill, 60.0f)) : 0;
    platform::SetViewport(int(x - 30), int(y - 5), fillWidth, 10);
    platform::DrawImage(g.imgProgressBar, x, y, kFill);
    // The narrowed viewport shows only the left part of the fill, 30 of its 60 pixels at 50
    // percent. It must be widened again here, or the front and whatever is drawn later would be
    // cut off too.
    platform::SetViewport(0, 0, 1024, 768);
    platform::DrawImage(g.imgProgressBar, x, y, kFront);
}

void bl::drawWorkerAllocation(float x, float y, int used, int total) {
    if (!tFonts::drawsTexts()) return;
    if (g.imgTinyDuzo) platform::DrawImage(g.imgTinyDuzo, x, y);
    tFonts::drawtxt(countText(used, total), x + 10, y - 7, "standard.12");
}

std::string bl::countText(int count, int total) {
    return std::to_string(count) + "/" + std::to_string(total);
}

// The white rectangle goes first and the black one covers its middle, leaving a white rim of
// border pixels on each side. The colour is left white for later drawing.
void bl::drawBorderedLine(float x, float y, float length, int thickness, int border) {
    int half = thickness / 2;
    platform::SetColor(255, 255, 255);
    platform::DrawRect(x - border, y - half - border, length + 2 * border, float(thickness + 2 * border));
    platform::SetColor(0, 0, 0);
    platform::DrawRect(x, y - half, length, float(thickness));
    platform::SetColor(255, 255, 255);
}
