#include "report/file_summary.h"

#include <algorithm>
#include <string>

#include "base/counter.h"
#include "base/text.h"
#include "console/text_layout.h"
#include "report/centre_text.h"
#include "report/page_headers.h"
#include "report/entry_writer.h"
#include "report/summary_lines.h"
#include "report/use_reports.h"
#include "report/word_table_list.h"

namespace tarnwick {
namespace {

constexpr unsigned char kEndOfFile = 26;
constexpr int kRightHalfColumn = 38;
constexpr int kFileSizeLabelColumn = 26;
// "File size:" takes columns 26 to 35, so one blank stands between the label and the figure.
constexpr int kFileSizeColumn = 37;
constexpr std::string_view kFileSizeMask = "######,";
// What follows the list file's size figure: " bytes", CR LF, the form feed
// and the end-of-file mark.
constexpr int64_t kBytesAfterFileSize = 6 + 2 + 1 + 1;

void Line(LineSink& out, const std::string& text) {
  out.Write(text);
  out.EndLine();
}

}  // namespace

// The figure's own width counts: 7 characters while it fits its mask, more
// from 1,000,000 bytes on (a "%" and the whole number; without the "%"
// under /i). The size is widened until the figure describes itself; each
// round only ever widens it, so it settles after a round or two.
std::string ListFileSizeFigure(int64_t written, FormatFigure format) {
  int64_t size = written + static_cast<int64_t>(kFileSizeMask.size()) + kBytesAfterFileSize;
  std::string figure = format(static_cast<double>(size), kFileSizeMask);
  for (;;) {
    const int64_t actual = written + static_cast<int64_t>(figure.size()) + kBytesAfterFileSize;
    // With 999,990 bytes written the first size is 1,000,007; a figure 10 characters wide raises
    // it to 1,000,010, and if the new figure is as wide, it is returned.
    if (actual == size) return figure;
    size = actual;
    figure = format(static_cast<double>(size), kFileSizeMask);
  }
}

void WriteSizeLines(LineSink& out, const RunState& rs, const SizeFigures& figures, FormatFigure format) {
  Line(out, "Word Array Size: " + format(figures.word_bytes, "######,") + " bytes");

  out.Write("Default Word Array Dim.: " + format(figures.planned_dim, "#####,") + " wds");
  PadTo(out, kRightHalfColumn);
  Line(out, "Actual Word Array Dim.: " + format(figures.words_found, "#####,") + " wds");

  out.Write("Default Avg.Word Length:     " + format(rs.AvgWordLength, "##") + " byt");
  PadTo(out, kRightHalfColumn);
  Line(out, "Actual Avg.Word Length:     " + format(figures.average_length, "##") + " byt");

  out.Write("Default Packing Factor:  " + format(100.0f * rs.PackingFactor, "###.##") + " %");
  PadTo(out, kRightHalfColumn);
  Line(out, "Actual Packing Factor:  " + format(figures.packing, "###.##") + " %");
}

namespace {

void WriteFileSizeHead(LineSink& out, const std::string& head) {
  out.Write(head);
  PadTo(out, kFileSizeLabelColumn);
  out.Write("File size:");
  PadTo(out, kFileSizeColumn);
}

}  // namespace

void WriteFileSizeLine(LineSink& out, const std::string& head, const std::string& figure) {
  WriteFileSizeHead(out, head);
  Line(out, figure + " bytes");
}

int64_t ActualAverageWordLength(int64_t word_bytes, int64_t words_found) {
  if (words_found <= 0 || word_bytes <= 0) return 0;
  const int64_t quotient = word_bytes / words_found;
  // Whole numbers keep the tie exact: 10 bytes in 4 words tie on the even quotient 2, which stays,
  // while 14 in 4 tie on 3 and give 4.
  const int64_t twice_remainder = 2 * (word_bytes % words_found);
  if (twice_remainder > words_found || (twice_remainder == words_found && quotient % 2 == 1)) {
    return quotient + 1;
  }
  return quotient;
}

void WriteSummaryPasses(LineSink& out, const RunState& rs) {
  if (!rs.PaginateFlag) {
    out.EndLine();
    Line(out, rs.host.Date() + CentreText(rs.RunTitle, 52) + "  " + rs.host.TimeOfDay());
  }

  Line(out, CentreText("-+-+-+- Summary Report -+-+-+-", 72));
  out.EndLine();
  WriteOptionLines(out, rs);
  out.EndLine();
  WriteCollectionLines(out, rs, rs.LinesRead);
  WriteTimesLine(out, kPassTimesLabel, rs.CollectStart, rs.CollectEnd);
  out.EndLine();
  WriteFilterLines(out, rs);
  WriteTimesLine(out, kPassTimesLabel, rs.CompareStart, rs.CompareEnd);
  out.EndLine();
  WriteSortLine(out, rs);
  WriteTimesLine(out, kPassTimesLabel, rs.SortStart, rs.SortEnd);
  out.EndLine();
  WritePrintedAndTotals(out, rs);
}

void WriteListSizeAndClose(RunState& rs, FormatFigure format, std::string_view after) {
  Files& files = rs.files();
  LineSink& out = files.Sink(kListFile);
  WriteFileSizeHead(out, "Cross-Ref, " + UpperCase(rs.ListBaseName) + ",");
  // The figure is the size of the finished file, the bytes before it and
  // after it included.
  const auto before = files.BytesWritten(kListFile);
  Line(out, ListFileSizeFigure(before + static_cast<int64_t>(after.size()), format) + " bytes");
  if (!after.empty()) out.Write(after);

  files.WriteByte(kListFile, kFormFeed);
  files.WriteByte(kListFile, kEndOfFile);
  files.Close(kListFile);
}

void WriteFileSummary(RunState& rs) {
  Files& files = rs.files();
  LineSink& out = files.Sink(kListFile);

  files.WriteByte(kListFile, kFormFeed);
  Increment(rs.PageNumber, place::kSummaryPageNumber);
  StartPage(rs, rs.NonReservedCount, rs.NonReservedCount);
  WriteSummaryPasses(out, rs);
  const float actual_packing =
      rs.WordsFound > 0 && rs.SourceSize > 0 ? static_cast<float>(rs.WordBytes) / rs.SourceSize * 100.0f : 0.0f;
  WriteSizeLines(out, rs,
                 {static_cast<double>(rs.WordBytes), static_cast<double>(rs.WordArrayDim),
                  static_cast<double>(rs.WordsFound),
                  static_cast<double>(ActualAverageWordLength(rs.WordBytes, rs.WordsFound)), actual_packing},
                 FormatMask);
  out.EndLine();

  WriteFileSizeLine(out, "Source,    " + UpperCase(rs.SourceBaseName) + ",", FormatMask(rs.SourceSize, kFileSizeMask));
  if (!rs.Words.KeepsMarks()) {
    WriteListSizeAndClose(rs, FormatMask);
    return;
  }
  // The reports of the marks of use, from the sorted table, entry by
  // entry; a continued label the list writer added to a word is not its.
  UseReports reports;
  reports.Reserve(static_cast<size_t>(std::max<int16_t>(rs.NonReservedCount, 0)));
  std::string_view last;
  // int: a full table's position 32,767 is followed by no 16-bit one.
  for (int position = 1; position <= rs.NonReservedCount; ++position) {
    const auto slot = static_cast<size_t>(position);
    std::string_view text = rs.Words.Text(slot);
    if (rs.PaginateFlag) text = text.substr(0, text.find(kContinuedLabel));  // only pages have the label
    // Compared as the list compares them, from the end, without a call.
    if (position == 1 || !SameText(text, last)) reports.Begin(text);
    last = text;
    reports.Occurrence(0, static_cast<uint64_t>(rs.Words.Line(slot)), rs.Words.Mark(slot));
  }
  std::string held;
  reports.Write(held, {UpperCase(rs.SourceBaseName)});
  WriteListSizeAndClose(rs, FormatMask, held);
}

}  // namespace tarnwick
