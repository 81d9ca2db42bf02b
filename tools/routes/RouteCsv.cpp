// CSV rows to and from routes: the cells of each row, quoted as spreadsheets
// quote them, and each row read through the route file's reader.
#include "tools/routes/RouteCsv.h"

#include <algorithm>
#include <array>
#include <optional>

#include "config/RouteFile.h"
#include "config/Utf8Codec.h"
#include "mirror/Limits.h"
#include "mirror/RouteCurve.h"
#include "mirror/RouteLabel.h"
#include "text/Folding.h"
#include "text/Message.h"

namespace tandrel::routes {
namespace {

constexpr char kComma = ',';
constexpr char kSemicolon = ';';
constexpr char kQuote = '"';
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr std::string_view kRowEnd = "\r\n";
constexpr int kHeaderRow = 1;

enum Column : size_t {
  kSource,
  kTarget,
  kScale,
  kOffset,
  kInvert,
  kLabel,
  kLow,
  kHigh,
  kCurve,
  kName,
  kColumns
};
constexpr std::array<std::string_view, kColumns> kColumnNames{
    "source", "target", "scale", "offset", "invert", "label", "low", "high", "curve", "name"};
constexpr size_t kRequiredColumns = kLow;  // source..label

bool NeedsQuotes(std::string_view cell) {
  return cell.find_first_of(",;\"\r\n") != std::string_view::npos ||
         (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
}

void AppendCell(std::string& out, std::string_view cell) {
  if (!NeedsQuotes(cell)) {
    out.append(cell);
    return;
  }
  out.push_back(kQuote);
  for (char c : cell) {
    if (c == kQuote) out.push_back(kQuote);
    out.push_back(c);
  }
  out.push_back(kQuote);
}

std::string_view TrimBlanks(std::string_view text) {
  return text::Trimmed(text, text::kSpacesAndTabs);
}

// The rows of CSV text, cell by cell, with the number of each row's first line.
class CsvReader {
 public:
  CsvReader(std::string_view text, char separator) : rest_(text), separator_(separator) {}

  // The next row into cells; false at the end. A quote left open fails with error set.
  bool Next(std::vector<std::string>& cells, std::string& error) {
    if (rest_.empty()) return false;
    ++row_;
    cells.assign(1, std::string());
    for (;;) {
      if (rest_.empty()) return true;
      const char c = rest_.front();
      if (c == kQuote && cells.back().empty() && !quotedCell_) {
        if (!ReadQuoted(cells.back(), error)) return false;
        quotedCell_ = true;
        continue;
      }
      rest_.remove_prefix(1);
      if (c == separator_) {
        cells.emplace_back();
        quotedCell_ = false;
      } else if (c == kLineFeed) {
        quotedCell_ = false;
        return true;
      } else if (c == kCarriageReturn && (rest_.empty() || rest_.front() == kLineFeed)) {
        // the CR of a CR LF
      } else if (quotedCell_) {
        error = "row " + std::to_string(row_) + ": text after a closing quote";
        return false;
      } else {
        cells.back().push_back(c);
      }
    }
  }

  int row() const { return row_; }

 private:
  bool ReadQuoted(std::string& cell, std::string& error) {
    rest_.remove_prefix(1);  // the opening quote
    for (;;) {
      const size_t quote = rest_.find(kQuote);
      if (quote == std::string_view::npos) {
        error = "row " + std::to_string(row_) + ": a quote is opened and never closed";
        return false;
      }
      cell.append(rest_.substr(0, quote));
      rest_.remove_prefix(quote + 1);
      if (rest_.empty() || rest_.front() != kQuote) return true;
      cell.push_back(kQuote);  // a doubled quote
      rest_.remove_prefix(1);
    }
  }

  std::string_view rest_;
  char separator_;
  int row_ = 0;
  bool quotedCell_ = false;
};

// The separator: the one the header row uses (its names hold neither).
char SeparatorOf(std::string_view text) {
  const std::string_view header = text.substr(0, text.find(kLineFeed));
  return header.find(kSemicolon) != std::string_view::npos &&
                 header.find(kComma) == std::string_view::npos
             ? kSemicolon
             : kComma;
}

// The label a row's route gets (see ReadRoutesCsv).
std::u16string ImportedLabel(const RouteEntry& route) {
  if (!route.Label.empty() && !IsRouteEditorLabel(route.Label)) return route.Label;
  return EditorLabel(route);
}

std::string RowError(int row, const std::string& reason) {
  return "row " + std::to_string(row) + ": " + reason;
}

}  // namespace

std::string WriteRoutesCsv(const std::vector<RouteEntry>& routes) {
  const config::Utf8Codec utf8;
  std::string out;
  for (size_t column = 0; column < kColumns; ++column) {
    if (column > 0) out.push_back(kComma);
    out.append(kColumnNames[column]);
  }
  out.append(kRowEnd);
  for (const RouteEntry& route : routes) {
    const std::array<std::string, kColumns> cells{
        std::to_string(route.SourceChannel), std::to_string(route.TargetChannel),
        std::to_string(route.ScalePercent),  std::to_string(route.Offset),
        route.Invert ? "True" : "False",     utf8.Encode(route.Label),
        std::to_string(route.Extras.Low),    std::to_string(route.Extras.High),
        FormatCurveText(route.Extras.Curve), utf8.Encode(route.Extras.Name)};
    for (size_t column = 0; column < kColumns; ++column) {
      if (column > 0) out.push_back(kComma);
      AppendCell(out, cells[column]);
    }
    out.append(kRowEnd);
  }
  return out;
}

CsvImport ReadRoutesCsv(std::string_view text) {
  if (text.starts_with(config::kUtf8ByteOrderMark))
    text.remove_prefix(config::kUtf8ByteOrderMark.size());
  CsvReader reader(text, SeparatorOf(text));
  std::vector<std::string> cells;
  std::string error;
  if (!reader.Next(cells, error)) {
    return {{},
            error.empty()
                ? RowError(kHeaderRow, "the file is empty; the first row names the columns")
                : error};
  }
  // Which cell of a row holds which column.
  std::array<std::optional<size_t>, kColumns> cellOf;
  for (size_t cell = 0; cell < cells.size(); ++cell) {
    const std::string name = text::FoldedCase(TrimBlanks(cells[cell]));
    if (name.empty()) continue;  // a spreadsheet's empty columns
    const auto known = std::find(kColumnNames.begin(), kColumnNames.end(), name);
    if (known == kColumnNames.end()) {
      return {{},
              RowError(kHeaderRow, "the column \"" + cells[cell] +
                                       "\" is none of source, target, scale, offset, "
                                       "invert, label, low, high, curve, name")};
    }
    const auto column = static_cast<size_t>(known - kColumnNames.begin());
    if (cellOf[column])
      return {{}, RowError(kHeaderRow, "the column \"" + name + "\" is named twice")};
    cellOf[column] = cell;
  }
  for (size_t column = 0; column < kRequiredColumns; ++column) {
    if (!cellOf[column]) {
      return {{},
              RowError(kHeaderRow,
                       "the column \"" + std::string(kColumnNames[column]) + "\" is missing")};
    }
  }

  const config::Utf8Codec utf8;
  std::vector<RouteEntry> routes;
  while (reader.Next(cells, error)) {
    const int row = reader.row();
    if (std::all_of(cells.begin(), cells.end(),
                    [](const std::string& cell) { return TrimBlanks(cell).empty(); })) {
      continue;  // an empty row, such as the trailing one
    }
    auto cell = [&](Column column) -> std::string_view {
      return cellOf[column] && *cellOf[column] < cells.size()
                 ? std::string_view(cells[*cellOf[column]])
                 : std::string_view();
    };
    for (size_t column = 0; column < kColumns; ++column) {
      const std::string_view value = cell(static_cast<Column>(column));
      if (value.find_first_of(",\n") != std::string_view::npos) {
        return {
            {},
            RowError(row, "the " + std::string(kColumnNames[column]) + " \"" + std::string(value) +
                              "\" holds a comma or a line end, which a route file cannot store")};
      }
    }
    if (routes.size() == static_cast<size_t>(kMaxRoutes)) {
      return {{},
              RowError(row, "more than " + std::to_string(kMaxRoutes) +
                                " routes, the most a route file holds")};
    }
    // The row as a route file line, read by the route file's reader.
    std::string line;
    line.append(TrimBlanks(cell(kSource))).push_back(kComma);
    line.append(TrimBlanks(cell(kScale))).push_back(kComma);
    line.append(TrimBlanks(cell(kTarget))).push_back(kComma);
    line.append(cell(kLabel)).push_back(kComma);
    line.append(TrimBlanks(cell(kOffset))).push_back(kComma);
    line.append(TrimBlanks(cell(kInvert)));
    for (const auto& [column, key] :
         {std::pair{kLow, config::kLowKey}, std::pair{kHigh, config::kHighKey},
          std::pair{kCurve, config::kCurveKey}, std::pair{kName, config::kNameKey}}) {
      const std::string_view value = column == kName ? cell(column) : TrimBlanks(cell(column));
      if (value.empty()) continue;
      line.append(1, kComma).append(key).append(1, '=').append(value);
    }
    std::string file(config::kUtf8ByteOrderMark);
    file.append("0\r\n").append(line).append(kRowEnd);
    config::ReadResult read = config::ReadRouteFile(file, utf8);
    // The row's text is UTF-8, and so is the reason quoting it.
    if (read.failure) {
      return {
          {},
          RowError(row, utf8.Encode(text::Render(read.failure->reason, text::Language::English)))};
    }
    RouteEntry& route = read.routes.front();
    route.Label = ImportedLabel(route);
    routes.push_back(std::move(route));
  }
  if (!error.empty()) return {{}, error};
  if (routes.empty())
    return {{}, RowError(reader.row() + 1, "the file holds no routes after the header row")};
  return {std::move(routes), {}};
}

}  // namespace tandrel::routes
