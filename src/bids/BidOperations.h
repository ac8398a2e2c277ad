#pragma once

#include "bids/core/BidFiles.h"

#include <QString>
#include <functional>

// The database and file side of the electronic-bid wizard: building the
// origin code, exporting a proposal, reading a vendor's bid and information
// files and storing them. Each operation shows its own message boxes
// (through the message service) and answers what the wizard shows in its
// status line.
namespace qv::bids
{

// The cipher key of the bid files: "BidFileKey" in section "DATABASE" of
// DATABASE.INI, else the built-in key every Vokt installation shares. Never
// logged or shown.
QString BidFileKey();

// The constants of the bid files. The plain text never passes through a
// temporary file, so there is no temporary file name.
class clsKeys
{
public:
    QString EncryptionKey() const { return BidFileKey(); }
    QString NewField() const { return kNewField; }
    QString NewRecord() const { return kNewRecord; }
};

// This installation's origin code from the company record; empty (after
// "Missing Company Information" was shown) when there is none.
QString GetOriginCode();

// The status line after an operation: its text, blue for success, red
// otherwise; empty text leaves the line empty.
struct Status {
    bool ok = false;
    QString text;
    bool blue = false;
    // The operation stopped before doing anything the status line shows
    // (an overwrite refused, no company record, a missing file).
    bool stoppedEarly = false;
    bool fileMissing = false;
};

// Decrypts a bid file into its plain text, in memory: the failure message
// ("Source file does not exist.", "Invalid File Format." ...) otherwise.
struct Decrypted {
    QString plain;
    QString failure;
};
Decrypted DecryptBidFile(const QString& path);

// Writes the proposal's line items as an encrypted proposal file. `step`
// is called once per item written.
Status ExportFile(const QString& proposal, const QString& title, const QString& path,
                  const std::function<void(int done, int total)>& step = {});

// Reads a vendor bid file; the bids are in `file` when it succeeded.
Status ImportBidFile(const QString& path, BidFile& file);

// Stores the bids for a vendor in one transaction. Answers false with
// `needVendor` when no vendor was chosen.
struct AddBidsResult {
    bool stored = false;
    bool needVendor = false;
};
AddBidsResult AddBids(const QString& proposal, const QString& vendorKey, const QList<Bid>& bids);

// Reads a vendor information file: the header alone (save false) or with
// its values, stored for the vendor (save true). `proposalLabel` is the
// wizard's proposal label, read when the file names no proposal and
// updated from the file's header; `vendorName` receives the vendor's name.
Status ImportVendorFile(const QString& path, bool save, QString& proposalLabel, QString& vendorName,
                        const QString& vendorKey);

// The twelve columns of vendor_proposals that a vendor information file
// may fill.
const QStringList& VendorResponseColumns();

} // namespace qv::bids
