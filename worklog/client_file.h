// The client file "vog.cli": record 0 is the header, every other record a client slot whose
// number is the client's job number. A deleted client's slot stays empty, so job numbers are
// never reused.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win.h"
#include "worklog/client_record.h"

namespace worklog {

// Told when the file is there and a client or the list of them cannot be read from it.
inline constexpr char kClientFileNotRead[] =
    "An Error Occurred\r\nThe Client File Could Not Be Read";

// Record n whole; false when it cannot be read.
bool ReadClient(std::int32_t n, ClientRecord& client);
// Writes `client` whole at record n of the existing file.
bool WriteClient(std::int32_t n, const ClientRecord& client);
// Adds `client` after the last whole record, with its job number set to its record number.
// Returns that number, or 0 when nothing could be written.
std::int32_t AppendClient(ClientRecord& client);
// Visits every live client (in use nonzero) in file order, reading the file in one pass. False
// when the file cannot be read.
bool ScanLiveClients(const std::function<bool(std::int32_t, const ClientRecord&)>& visit);

// The start-up check: a missing file is created holding its header; a file of an older layout is
// converted, and the work logs of its clients with it. A conversion that fails leaves every file
// as it was, says so, and is tried again at the next start.
void CheckClientFile(HWND owner);

}  // namespace worklog
