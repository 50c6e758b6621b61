/*
 * Puts the program's in-memory state back to its starting values by calling one reset after
 * another in a fixed order. A module that gains program-wide state needs its reset called here
 * too, or its values would carry over into the next test.
 */
#include "shell/program_reset.h"

#include "alarms/alarm_table.h"
#include "calendar/regional.h"
#include "calendar/year_table.h"
#include "calview/calendar_dialogs.h"
#include "common/common.h"
#include "events/events.h"
#include "print/print_job.h"
#include "print/print_lines.h"
#include "records/data_paths.h"
#include "recurring/recurring.h"
#include "shell/shell_state.h"
#include "support/3dbutt/panel.h"
#include "support/custom_controls.h"
#include "support/notify_box.h"
#include "support/winmem/mem_heap.h"
#include "worklog/worklog_state.h"

void ResetProgramState() {
    // Also covers the program state shared with the subsystems, so that has no line of its own
    // below.
    ResetShell();
    // One line per subsystem.
    events::ResetEvents();
    calview::ResetCalview();
    recurring::ResetRecurring();
    alarms::ResetAlarmState();
    worklog::ResetWorklogState();
    print::ResetPrintJob();
    print::ResetPrintLines();
    ResetCommon();
    records::ResetDataPaths();
    calendar::ResetRegionalSettings();
    calendar::ResetYearTable();
    winmem::ResetMemoryPool();
    ResetNoteBox();
    ResetPanelPainter();
    ResetControlLibrary();
}
