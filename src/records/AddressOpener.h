#pragma once

#include <QString>
#include <QUrl>

namespace qv::records
{

// What a page's address button opens with the text of its input.
enum class AddressKind {
    Mail, // a new message to the typed address
    Web,  // a web page
};

// The one address a page's button may hand to the desktop, or an empty one
// when the text gives none. A mail address becomes the address of a
// "mailto:" and nothing else: the text as typed, not trimmed, with every
// character that could start a header field or an attachment encoded; an
// empty box gives "mailto:", a new message with no address. A web address is an http or https link;
// without a scheme "http://" is put in front; any other scheme, a local path
// or a program name gives nothing.
QUrl AddressTarget(AddressKind kind, const QString& text);

// Opens the address with the desktop's mail program or browser; false when
// the text gives no web address (nothing is opened then).
bool OpenAddress(AddressKind kind, const QString& text);

} // namespace qv::records
