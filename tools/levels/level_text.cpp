/*
 * Checks, displays and writes level files. levelFileProblems decodes a level file into a
 * BoardModel and checks it: boardProblems covers the colour count, stored cells and whether the
 * solver can build the target, then the rule byte and par are checked. levelGrid and levelToText
 * render the target as text, top row first, with '.' for empty cells and digits for colours.
 * levelFromText parses that text back, runs the same boardProblems check and encodes bytes with
 * rule byte 0 and par set to the coloured-cell count.
 */
#include "level_text.h"

#include <sstream>

#include "board/level_file.h"
#include "level_solver.h"

namespace zavik::levels {

namespace {

// Names are 1-based for the reader: column 0, row 0 becomes "column 1, row 1".
std::string cellName(int column, int row) {
    return "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1);
}

// Problems of the fields as the board shows them; par and rule byte are the
// file's own business (see levelFileProblems).
std::vector<std::string> boardProblems(int colours, const Board& target) {
    std::vector<std::string> problems;
    if (colours < 1 || colours > maxLevelColours) {
        problems.push_back("colour count " + std::to_string(colours) + ": use 1 to " + std::to_string(maxLevelColours));
        return problems;
    }
    // The loops cover every stored index up to boardStride, and indices equal to boardSize are
    // stored but not played, so any nonzero value there is reported.
    for (int c = 0; c < boardStride; ++c)
        for (int r = 0; r < boardStride; ++r) {
            const int v = target.at(c, r);
            if (v == 0) continue;
            if (c == boardSize || r == boardSize)
                problems.push_back("stored cell " + std::to_string(c) + "," + std::to_string(r) +
                                   " outside the 7 x 7 board holds " + std::to_string(v) + ": set it to 0");
            else if (v > colours)
                problems.push_back(cellName(c, r) + " has colour " + std::to_string(v) + " but the level has " +
                                   std::to_string(colours) + " colours");
        }
    // Range problems return before solving, so the solver never sees a colour above the count.
    if (!problems.empty()) return problems;
    const Puzzle p = Puzzle::fromBoard(colours, target);
    if (p.colouredCells() == 0) {
        problems.push_back("the board is empty: colour at least one cell");
        return problems;
    }
    // The node limit bounds the search; exhausted separates "could not decide" from "cannot be
    // built".
    const SolveResult solved = solvePuzzle(p, levelSolveNodeLimit);
    if (solved.exhausted)
        problems.push_back("the solver could not decide within " + std::to_string(levelSolveNodeLimit) +
                           " steps whether the board can be built: simplify it");
    else if (!solved.clicks || !clicksSolve(p, *solved.clicks))
        problems.push_back("no order of clicks builds this board with " + std::to_string(colours) +
                           " colours: change some cells");
    return problems;
}

}  // namespace

std::vector<std::string> levelFileProblems(std::span<const std::uint8_t> bytes) {
    // A wrong size gives only this one message, and the bytes are never decoded.
    if (bytes.size() != levelFileBytes)
        return {std::to_string(bytes.size()) + " bytes, a level file has " + std::to_string(levelFileBytes) +
                ": write it with zavik-levels from-text"};
    BoardModel m;
    applyLevelBytes(m, bytes);
    std::vector<std::string> problems = boardProblems(m.colourCount, m.targetPattern);
    if (m.ruleFlag != 0)
        problems.push_back("rule byte " + std::to_string(m.ruleFlag) + " makes clicks change nothing: set it to 0");
    // Each click fills exactly one cell, so par must equal the coloured-cell count; an empty board
    // skips this because boardProblems already reports it.
    const int cells = Puzzle::fromBoard(m.colourCount, m.targetPattern).colouredCells();
    if (cells > 0 && m.parMoves != cells)
        problems.push_back("par " + std::to_string(m.parMoves) + " is not the " + std::to_string(cells) +
                           " moves the board takes: set it to " + std::to_string(cells));
    return problems;
}

std::string levelGrid(std::span<const std::uint8_t> bytes) {
    BoardModel m;
    applyLevelBytes(m, bytes);
    std::string out = "colours " + std::to_string(m.colourCount) + "\n";
    // Rows are the outer loop while at() takes the column first, so the output is row by row, top
    // row first.
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int v = m.targetPattern.at(c, r);
            // Values above 9 have no single digit and are shown as '?'.
            out += v == 0 ? '.' : v <= 9 ? static_cast<char>('0' + v) : '?';
        }
        out += "\n";
    }
    return out;
}

std::string levelToText(std::span<const std::uint8_t> bytes) {
    BoardModel m;
    applyLevelBytes(m, bytes);
    std::ostringstream out;
    out << "# A level: the colour count, then the target board, top row first.\n"
        << "# '.' is an empty cell, 1.." << maxLevelColours << " a colour. Par (here " << m.parMoves
        << ") is set by from-text.\n";
    // The int cast makes the byte print as a number rather than as a character.
    if (m.ruleFlag != 0) out << "# The file's rule byte is " << int(m.ruleFlag) << "; from-text writes 0.\n";
    out << levelGrid(bytes);
    return out.str();
}

LevelFromText levelFromText(std::string_view text) {
    LevelFromText result;
    auto fail = [&](int line, const std::string& what) {
        result.error = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
        return result;
    };
    // colours = -1 marks that no count has been read yet; rows counts board rows so far and is
    // also the row index being filled.
    int colours = -1, colourLine = 0, rows = 0, lineNumber = 0;
    Board target;
    // Editors may start a UTF-8 text with a byte order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Everything from '#' on is dropped first, so a comment-only line counts as blank.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::string cells;
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;  // blank
        if (first == "colours") {
            if (colours >= 0) return fail(lineNumber, "a second colour count (the first is on line " + std::to_string(colourLine) + ")");
            std::string value, extra;
            // The value must be digits only and at most 3 long, so stoi cannot overflow, and any
            // extra word fails: "colours 4 x" is rejected.
            if (!(words >> value) || (words >> extra) || value.find_first_not_of("0123456789") != std::string::npos ||
                value.size() > 3)
                return fail(lineNumber, "write the colour count as 'colours N' with N from 1 to " + std::to_string(maxLevelColours));
            colours = std::stoi(value);
            colourLine = lineNumber;
            if (colours < 1 || colours > maxLevelColours)
                return fail(lineNumber, "colour count " + value + ": use 1 to " + std::to_string(maxLevelColours));
            continue;
        }
        // A board row: cells may be separated by spaces.
        for (char ch : line)
            if (ch != ' ' && ch != '\t' && ch != '\r') cells += ch;
        // Whitespace was removed, so "1 2 . 3 . . 4" counts as 7 cells; the eighth-row check comes
        // before the length check.
        if (rows == boardSize) return fail(lineNumber, "an eighth board row: the board has 7 rows");
        if (cells.size() != static_cast<std::size_t>(boardSize))
            return fail(lineNumber, "a board row needs 7 cells, this one has " + std::to_string(cells.size()));
        for (int c = 0; c < boardSize; ++c) {
            const char ch = cells[static_cast<std::size_t>(c)];
            if (ch == '.') continue;
            if (ch < '1' || ch > '0' + maxLevelColours)
                return fail(lineNumber, std::string("cell '") + ch + "' in column " + std::to_string(c + 1) +
                                            ": use '.' for empty or a colour 1 to " + std::to_string(maxLevelColours));
            // The digit becomes its colour value: '3' stores 3.
            target.at(c, rows) = static_cast<std::uint8_t>(ch - '0');
        }
        ++rows;
    }
    if (colours < 0) return fail(0, "no colour count: add a line 'colours N'");
    if (rows != boardSize) return fail(0, "the board has " + std::to_string(rows) + " rows, it needs 7");
    // The colour line may come after the rows, so cells are checked against the count only once
    // the whole text is read.
    for (int c = 0; c < boardSize; ++c)
        for (int r = 0; r < boardSize; ++r)
            if (target.at(c, r) > colours)
                return fail(0, cellName(c, r) + " has colour " + std::to_string(target.at(c, r)) +
                                   " but the level has " + std::to_string(colours) + " colours");
    // Only the first board problem is reported as the error.
    if (auto problems = boardProblems(colours, target); !problems.empty()) return fail(0, problems.front());
    const int par = Puzzle::fromBoard(colours, target).colouredCells();
    // Rule byte 0 and par equal to the coloured-cell count match what levelFileProblems requires.
    result.bytes = encodeLevel(static_cast<std::uint8_t>(colours), 0, static_cast<std::int16_t>(par), target);
    return result;
}

}  // namespace zavik::levels
