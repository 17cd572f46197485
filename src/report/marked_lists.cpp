// The lists with marks of use (/m), single-file and whole program: each
// writer's instance apart from that of the list without marks.
#include <algorithm>
#include <cstdint>

#include "report/entry_writer.h"
#include "report/whole_program_list.h"
#include "report/word_table_list.h"

namespace tarnwick {

void WriteMarkedList(RunState& rs) {
  WordTableList<true> list(rs);
  EntryWriter(rs, list, ListRules{MarkedFieldWidthFor(static_cast<uint64_t>(std::max<int16_t>(rs.LinesRead, 0)))})
      .Run();
}

void WriteMarkedProgramList(RunState& rs) {
  WholeProgram& p = *rs.Program;
  WholeProgramList<true> list(rs);
  EntryWriter(rs, list, ListRules{MarkedFieldWidthFor(p.longest_line), &p.memory}).Run();
}

}  // namespace tarnwick
