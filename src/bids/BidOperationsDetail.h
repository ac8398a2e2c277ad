#pragma once

#include "BidOperations.h"

#include <QString>

// Helpers shared by the bid operations' files.
namespace qv::bids::detail
{

inline const QString kCrLf = QStringLiteral("\r\n");

Status failed(const QString& text);
Status succeeded(const QString& text);
// "File not found." shown; the status of a missing file.
Status fileNotFound();
// Whether a statement gives a row; a failure throws.
bool hasRows(const QString& sql);
bool proposalExists(const QString& proposal);
void refuseUnknownProposal(const QString& proposal);

} // namespace qv::bids::detail
