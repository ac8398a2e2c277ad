/*
 * Provides the groundwork that exporting and importing share: the status results, the proposal
 * check, the cipher key, the origin code and the decryption of a file into text. The origin code
 * is built from the company record; export writes it into a file and the bid import compares it
 * with the file's own. Failures a user can act on are shown here or returned as text.
 */
#include "BidOperations.h"
#include "BidOperationsDetail.h"

#include "bids/core/clsBlowfish.h"
#include "core/ErrorHandler.h"
#include "core/Settings.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "platform/Ansi.h"
#include "platform/MessageService.h"
#include "platform/ProfileFile.h"

#include <QFile>
#include <QFileInfo>

namespace qv::bids
{

namespace detail
{

Status failed(const QString& text)
{
    Status s;
    s.text = text;
    return s;
}

Status succeeded(const QString& text)
{
    Status s;
    s.ok = true;
    s.text = text;
    s.blue = true;
    return s;
}

Status fileNotFound()
{
    MsgBox(QStringLiteral("File not found.  Please select a valid file."), vbInformation,
           QStringLiteral("File Not Found"));
    Status s;
    s.stoppedEarly = true;
    s.fileMissing = true;
    return s;
}

bool hasRows(const QString& sql)
{
    return !OpenStatic(sql)->eof();
}

bool proposalExists(const QString& proposal)
{
    // A record set that could not be built answers false, just as an unknown proposal does.
    RecordSetPtr rs = BuildRecordSet(
        QStringLiteral("select proposal_number from proposals where proposal_number = ") +
            Sql::quote(proposal),
        true, false, true);
    return rs && !rs->eof();
}

void refuseUnknownProposal(const QString& proposal)
{
    MsgBox(QStringLiteral("Proposal #") + proposal +
               QStringLiteral(" is not a proposal of this database.") + kCrLf +
               QStringLiteral("Nothing was stored."),
           vbCritical, QStringLiteral("Unknown Proposal"));
}

} // namespace detail

using namespace detail;

// Read from the settings file on each call, so a changed entry takes effect with the next file.
// Blowfish is symmetric: a file opens only with the key it was encrypted with.
QString BidFileKey()
{
    const ProfileFile file(DatabaseSettingsPath());
    const QString key = file.read(QStringLiteral("DATABASE"), QStringLiteral("BidFileKey"));
    return key.isEmpty() ? kDefaultBidFileKey : key;
}

QString GetOriginCode()
{
    QString code;
    try {
        RecordSetPtr rs = BuildRecordSet(
            QStringLiteral("select company_name, address, zip from company"), true, false, false);
        // Only the first company row counts. No row, or fields that reduce to nothing, leave the
        // code empty, which callers take as the signal to stop.
        if (rs && !rs->eof())
            code = OriginCode(GetFieldValue(*rs, QStringLiteral("company_name")),
                              GetFieldValue(*rs, QStringLiteral("address")),
                              GetFieldValue(*rs, QStringLiteral("zip")));
    } catch (...) {
        // The code is what was built before the failure.
    }
    if (code.isEmpty())
        MsgBox(QStringLiteral("Please contact the system administrator to populate the Company "
                              "table.") +
                   kCrLf +
                   QStringLiteral("You will not be able to Import or Export a file until this "
                                  "is done."),
               vbInformation, QStringLiteral("Missing Company Information"));
    return code;
}

Decrypted DecryptBidFile(const QString& path)
{
    Decrypted out;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        out.failure = QStringLiteral("Source file does not exist.");
        return out;
    }
    // Asking for one byte over the limit tells a file of exactly the maximum size from a larger
    // one without loading the larger one whole.
    QByteArray bytes = f.read(clsBlowfish::kMaxFileSize + 1);
    if (bytes.size() > clsBlowfish::kMaxFileSize) {
        out.failure = QStringLiteral("Invalid File Format.") + kCrLf +
                      QStringLiteral("The file is far larger than any Vokt file.");
        return out;
    }
    clsBlowfish cipher;
    // Decrypts in place, so bytes holds the plain text from here on and is decoded only when this
    // succeeds.
    if (!cipher.DecryptByte(bytes, clsKeys().EncryptionKey())) {
        out.failure = QStringLiteral("Invalid File Format.");
        return out;
    }
    out.plain = ansi::decode(bytes);
    return out;
}

} // namespace qv::bids
