/*
 * Writes each main tree call down as one line of text, in call order, for tests to compare.
 */
#include "records/tests/WindowTestSupport.h"

namespace qv::records::checks
{

MainTreeSpy::~MainTreeSpy()
{
    // Another tree registered in the meantime keeps its place; without the reset, a pointer to
    // this destroyed object would stay registered.
    if (RegisteredMainTree() == this)
        SetMainTree(nullptr);
}

void MainTreeSpy::AddNode(const QString& key, const QString& relation, const QString& text)
{
    // One arg() call fills all three places at once, so a "%2" inside a key stays as it is.
    calls << QStringLiteral("add %1 %2 %3").arg(key, relation, text);
}

void MainTreeSpy::RemoveNode(const QString& key)
{
    calls << QStringLiteral("remove ") + key;
}

} // namespace qv::records::checks
