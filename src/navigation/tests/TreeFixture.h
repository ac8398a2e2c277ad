#pragma once

// The main navigation tree over the small database of NavigationFixture.h,
// made afresh for each test of the tree and its categories.

#include "FakeWindows.h"
#include "NavigationFixture.h"
#include "ScriptedMessages.h"
#include "TestEnvironment.h"
#include "core/Globals.h"
#include "navigation/KeyedTree.h"
#include "navigation/clsTreeview.h"

#include <QTest>
#include <memory>

namespace navtest
{

struct TreeFixture {
    void start()
    {
        qv::ResetGlobals();
        qv::SecurityLevel = 5;
        qv::CurrentUserID = QStringLiteral("jdoe");
        folder = std::make_unique<qv::test::ProgramFolderFixture>();
        // Any box a test does not expect fails it rather than waiting.
        unexpected = std::make_unique<qv::test::ScriptedMessages>();
        db = std::make_unique<qv::test::TestDatabase>(*folder);
        if (db->ok())
            QVERIFY(InsertFixture());
        tree = std::make_unique<qv::clsTreeview>();
        widget = qv::clsTreeview::CreateTreeview();
        tree->SetTreeview(widget);
        tree->LoadTreeView();
    }
    void stop()
    {
        ResetFakeWindows();
        tree.reset();
        delete widget;
        widget = nullptr;
        db.reset();
        unexpected.reset();
        folder.reset();
    }

    std::unique_ptr<qv::test::ProgramFolderFixture> folder;
    std::unique_ptr<qv::test::ScriptedMessages> unexpected;
    std::unique_ptr<qv::test::TestDatabase> db;
    std::unique_ptr<qv::clsTreeview> tree;
    qv::KeyedTree* widget = nullptr;
};

} // namespace navtest
