// Once the window's teardown has saved and freed the record, a command still on its way and a
// dialog procedure still called do nothing: no dialog, no box, no help, no read of the record.
#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/app_globals.h"
#include "shell/dialogs.h"
#include "tests/shell/command_fixture.h"

namespace commands_test {
namespace {

TEST_F(CommandTest, WithoutTheRecordEveryCommandAndDialogProcedureDoesNothing) {
  Start();
  GameState* record = globals.gameState;
  globals.gameState = nullptr;  // as OnDestroy leaves it

  const unsigned ids[] = {IDM_NEW,
                          IDM_ABOUT,
                          IDM_OPTIONS,
                          IDM_EXIT,
                          IDM_STATISTICS,
                          IDM_HOW_TO_PLAY,
                          IDM_HIGH_SCORES,
                          IDM_RESET_HIGH_SCORES,
                          IDM_RESET_STATISTICS};
  for (unsigned id : ids) {
    SCOPED_TRACE(id);
    EXPECT_EQ(SendMessageW(Game().Window(), WM_COMMAND, CommandWord(id), 0), 0);
    Game().Pump();  // a dialog opened would wait with no step: the fixture fails the test
  }
  EXPECT_TRUE(Game().MessageBoxes().empty());
  EXPECT_TRUE(Device().Spawned().empty()) << "no help viewer";
  EXPECT_FALSE(Game().Quit());

  const DLGPROC procedures[] = {&OptionsDlgProc, &StatisticsDlgProc, &HighScoresDlgProc,
                                &NameEntryDlgProc};
  for (DLGPROC procedure : procedures) {
    EXPECT_EQ(procedure(nullptr, WM_INITDIALOG, 0, 0), FALSE);
    EXPECT_EQ(procedure(nullptr, WM_DESTROY, 0, 0), FALSE);
  }
  EXPECT_TRUE(Device().SoundsRequested().empty()) << "no high-score sound";

  globals.gameState = record;
}

}  // namespace
}  // namespace commands_test
