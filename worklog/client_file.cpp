#include "worklog/client_file.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/amount_text.h"
#include "common/shared_texts.h"
#include "records/data_paths.h"
#include "records/replace_file.h"
#include "records/wait_cursor.h"
#include "support/custom_controls.h"
#include "worklog/log_files.h"
#include "worklog/record_codecs.h"
#include "worklog/work_log_conversion.h"

namespace worklog {
namespace {

using shared_texts::kCaption;
constexpr char kNotConverted[] =
    "An Error Occurred\r\nThe Client File Was NOT Converted\r\nIt Will Be Tried Again At The Next "
    "Start";

const std::string& ClientPath() {
    return DataFilePaths().clientFile;
}

ClientFile Clients() {
    return ClientFile(ClientPath(), kFirstClient);
}

// The header's name read as a decimal number; 0 when it is not one.
int VersionOf(std::string_view name) {
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    int version = 0;
    std::from_chars(name.data(), name.data() + name.size(), version);
    return version;
}

// Whether the file starts with a whole header of the current layout.
bool IsCurrent() {
    const std::optional<ClientRecord> header = Clients().Read(0);
    return header && VersionOf(header->name.View()) > kLastOldClientVersion;
}

// The old records in the current layout: the header's name becomes the version, every rate the
// regional zero amount, and no client has an associated program.
std::vector<std::uint8_t> ConvertClients(std::span<const std::uint8_t> old,
                                         std::vector<std::int32_t>& jobs) {
    const std::size_t count = old.size() / kOldClientRecordSize;
    std::vector<std::uint8_t> out(count * kClientRecordSize);
    const std::string zero = ZeroAmountText();
    for (std::size_t n = 0; n < count; ++n) {
        ClientRecord client = DecodeOldClient(std::span<const std::uint8_t, kOldClientRecordSize>(
            old.data() + n * kOldClientRecordSize, kOldClientRecordSize));
        if (n == 0) client.name.Set(kClientFormatVersion);
        client.rate.Set(zero, kRateLength);
        EncodeClient(client, std::span<std::uint8_t, kClientRecordSize>(
                                 out.data() + n * kClientRecordSize, kClientRecordSize));
        if (n > 0 && client.jobNumber > 0) jobs.push_back(client.jobNumber);
    }
    return out;
}

// The client file and its work logs in the current layout. The work logs go first and the client
// file last, so until the client file is replaced the next start converts again; a work log
// already in the new layout is left as it is.
bool ConvertClientFile() {
    const FileContent old = ReadWholeFile(ClientPath());
    if (old.result != ReadResult::Read) return false;
    std::vector<std::int32_t> jobs;
    const std::vector<std::uint8_t> converted = ConvertClients(old.bytes, jobs);
    for (const std::int32_t job : jobs) {
        if (!ConvertWorkLog(WorkLogPath(job))) return false;
    }
    return records::ReplaceFileContent(ClientPath(), converted);
}

}  // namespace

bool ReadClient(std::int32_t n, ClientRecord& client) {
    const std::optional<ClientRecord> read = Clients().Read(n);
    if (read) client = *read;
    return read.has_value();
}

bool WriteClient(std::int32_t n, const ClientRecord& client) {
    return Clients().Write(n, client);
}

std::int32_t AppendClient(ClientRecord& client) {
    // Record 0 is the header; a file without one takes no client.
    if (Clients().Count() < kFirstClient) return 0;
    const std::optional<std::int32_t> n =
        Clients().Append(client, [](ClientRecord& c, std::int32_t at) { c.jobNumber = at; });
    return n.value_or(0);
}

bool ScanLiveClients(const std::function<bool(std::int32_t, const ClientRecord&)>& visit) {
    return Clients().Scan([&](std::int32_t n, const ClientRecord& client) {
        return client.inUse == 0 || visit(n, client);
    });
}

void CheckClientFile(HWND owner) {
    if (!FileExists(ClientPath().c_str())) {
        records::ReplaceFileContent(ClientPath(), EncodeClient(ClientHeader()));
        return;
    }
    if (IsCurrent()) return;
    bool converted = false;
    {
        const records::WaitCursor wait;
        converted = ConvertClientFile();
    }
    if (!converted) CCLMessageBox(owner, kNotConverted, kCaption, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace worklog
