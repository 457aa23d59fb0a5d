/*
 * Turns a target board and its colour count into a short text code and back again. Encoding reads
 * the 49 cells as one number in base colours + 1, writes it as a fixed count of base-32 digits
 * after the colour digit, and adds a check digit. Decoding strips separators, checks the colour
 * digit, the length and the check digit, then divides the number back into cells. BigNumber, a
 * trimmed vector of 32-bit digits with zero as the empty vector, carries the arithmetic in both
 * directions.
 */
#include "board/level_code.h"

#include <cctype>
#include <vector>

namespace zavik {

namespace {

// A character's index in this string is its digit value. valueOf maps look-alike letters onto
// these characters.
constexpr std::string_view alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int base = 32;

// A number as little-endian digits of 32 bits, for the code's arithmetic.
using BigNumber = std::vector<std::uint32_t>;

// Computes n = n * factor + add. A carry left after the top digit adds one more digit:
// {0xFFFFFFFF} * 2 + 1 gives {0xFFFFFFFF, 1}.
void multiplyAdd(BigNumber& n, std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (auto& digit : n) {
        const std::uint64_t v = static_cast<std::uint64_t>(digit) * factor + carry;
        digit = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    if (carry) n.push_back(static_cast<std::uint32_t>(carry));
}

// Divides in place and returns the remainder.
std::uint32_t divide(BigNumber& n, std::uint32_t divisor) {
    std::uint64_t rest = 0;
    // This runs from the most significant digit down. Because rest stays below the divisor, rest
    // << 32 | n[i] fits in 64 bits.
    for (std::size_t i = n.size(); i-- > 0;) {
        const std::uint64_t v = rest << 32 | n[i];
        n[i] = static_cast<std::uint32_t>(v / divisor);
        rest = v % divisor;
    }
    while (!n.empty() && n.back() == 0) n.pop_back();
    return static_cast<std::uint32_t>(rest);
}

bool isZero(const BigNumber& n) { return n.empty(); }

// Characters of the cells part for `colours`: the base-32 digits of the
// largest board number, (colours + 1)^49 - 1.
int cellCharacters(int colours) {
    // For 1 colour the largest board number is 2^49 - 1, which lies between 32^9 and 32^10, so the
    // code has 10 cell characters.
    BigNumber n{1};
    for (int i = 0; i < boardSize * boardSize; ++i) multiplyAdd(n, static_cast<std::uint32_t>(colours + 1), 0);
    // The number is at least 2^49 here, so the borrow always stops at some nonzero digit.
    for (auto& digit : n)
        if (digit-- != 0) break;  // minus one, borrowing from the digits above
    while (!n.empty() && n.back() == 0) n.pop_back();
    int count = 0;
    for (; !isZero(n); ++count) divide(n, base);
    return count;
}

// Returns -1 for any character outside the alphabet, U among them.
int valueOf(char ch) {
    ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (ch == 'O') ch = '0';
    if (ch == 'I' || ch == 'L') ch = '1';
    const auto at = alphabet.find(ch);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Luhn mod 32: the character that makes the weighted sum of the whole code zero.
int checkValue(const std::vector<int>& values) {
    int sum = 0;
    // The check digit is not yet in values, so the last entry is doubled. A doubled 20 gives 40,
    // which folds to 1 + 8 = 9.
    bool twice = true;  // the check character itself is the first one not doubled
    for (std::size_t i = values.size(); i-- > 0;) {
        int v = values[i];
        if (twice) {
            v *= 2;
            v = v / base + v % base;
        }
        sum += v;
        twice = !twice;
    }
    // A sum of 70 gives 32 - 6 = 26. A sum of 64 gives 0, through the outer modulo.
    return (base - sum % base) % base;
}

}  // namespace

std::string levelCode(int colours, const Board& target) {
    if (colours < 1 || colours > maxCodeColours) return {};
    BigNumber n;
    // The cells are read top row first, left to right, so cell (0, 0) is the most significant
    // digit.
    for (int r = 0; r < boardSize; ++r)
        for (int c = 0; c < boardSize; ++c) {
            const int v = target.at(c, r);
            if (v > colours) return {};
            multiplyAdd(n, static_cast<std::uint32_t>(colours + 1), static_cast<std::uint32_t>(v));
        }
    std::vector<int> values(static_cast<std::size_t>(cellCharacters(colours)) + 1);
    values[0] = colours;
    // The digits are filled from the end, so index 1 holds the most significant one. Unused high
    // digits stay 0, which keeps the length fixed.
    for (std::size_t i = values.size(); i-- > 1;) values[i] = static_cast<int>(divide(n, base));
    values.push_back(checkValue(values));
    std::string code;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A dash goes before every fifth character, so 12 characters come out as XXXXX-XXXXX-XX.
        if (i > 0 && i % 5 == 0) code += '-';
        code += alphabet[static_cast<std::size_t>(values[i])];
    }
    return code;
}

DecodedLevel decodeLevelCode(std::string_view code) {
    DecodedLevel level;
    std::vector<int> values;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (ch == '-' || ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
        const int v = valueOf(ch);
        if (v < 0) {
            level.error = std::string("'") + ch + "' is not a character of level codes (0-9 and A-Z without U)";
            return level;
        }
        values.push_back(v);
    }
    if (values.empty() || values[0] < 1 || values[0] > maxCodeColours) {
        level.error = "a level code starts with its colour count, 1 to 8";
        return level;
    }
    const int colours = values[0];
    // The +2 counts the colour character and the check character.
    const std::size_t length = static_cast<std::size_t>(cellCharacters(colours)) + 2;
    if (values.size() != length) {
        level.error = "a level code with " + std::to_string(colours) + " colours has " + std::to_string(length) +
                      " characters besides the dashes, this one has " + std::to_string(values.size());
        return level;
    }
    const int check = values.back();
    values.pop_back();
    if (checkValue(values) != check) {
        level.error = "the check character does not fit: a character is mistyped or two are swapped";
        return level;
    }
    BigNumber n;
    // Index 0, the colour count, is left out of the number.
    for (std::size_t i = 1; i < values.size(); ++i) multiplyAdd(n, base, static_cast<std::uint32_t>(values[i]));
    Board target;
    // Remainders come out least significant first, so cell 48 (column 6, row 6) is filled first.
    // Each remainder is below colours + 1, so no cell can exceed the colour count.
    for (int cell = boardSize * boardSize; cell-- > 0;)
        target.at(cell % boardSize, cell / boardSize) = static_cast<std::uint8_t>(divide(n, static_cast<std::uint32_t>(colours + 1)));
    // Base-32 digits can spell a number of (colours + 1)^49 or more, and whatever is left over
    // after 49 cells shows that.
    if (!isZero(n)) {
        level.error = "the code holds more cells than a board has: a character is mistyped";
        return level;
    }
    level.colours = colours;
    level.target = target;
    return level;
}

}  // namespace zavik
