/*
 * Writes a whole program's list through EntryWriter with fields sized from longest_line, or passes
 * a marked program to WriteMarkedProgramList.
 */
#include "report/program_list.h"

#include "report/entry_writer.h"
#include "report/whole_program_list.h"
#include "words/program.h"

namespace tarnwick {

void WriteProgramList(RunState& rs) {
  WholeProgram& p = *rs.Program;
  if (p.marked) return WriteMarkedProgramList(rs);
  WholeProgramList<false> list(rs);
  EntryWriter(rs, list, ListRules{FieldWidthFor(p.longest_line), &p.memory}).Run();
}

}  // namespace tarnwick
