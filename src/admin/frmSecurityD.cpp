/*
 * Shows the user accounts as a tree beside an editing panel, and adds, changes, renames and
 * deletes them. A click in the tree loads one user through ViewRecord; save() checks the panel,
 * hands a UserRecord to StoreUser and rebuilds the tree. shownKey_ holds the id of the user on the
 * panel and is empty for a new one, which decides between insert and update. changed_ marks
 * unsaved edits, and filling_ must be set while code fills the panel so that its own writes do not
 * count as edits. Leaving a changed record runs save() first, and a refused save blocks the move.
 */
#include "frmSecurityD.h"

#include "UserPanel.h"
#include "UserStore.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/startup/Passwords.h"
#include "core/startup/ShellHelpers.h"
#include "core/style/FormStyle.h"
#include "core/style/HeadingNames.h"
#include "platform/MessageService.h"
#include "platform/Twips.h"
#include "records/RecordPage.h"
#include "records/SaveAndClose.h"
#include "toolkit/KeyChoice.h"
#include "toolkit/ctlAMDCButton2.h"
#include "toolkit/inputs/DateInput.h"
#include "toolkit/inputs/LookupCombo.h"
#include "toolkit/inputs/PhoneInput.h"
#include "toolkit/inputs/SSScroll.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv::admin
{

using records::InputKind;

namespace
{

const QString kCaption = QStringLiteral("Security");
// A twip is 1/1440 of an inch, so sizes in twips go through twips() before they reach Qt, which
// works in pixels.
constexpr int kTreeWidth = 2460; // twips
constexpr int kFrameWidth = 5730;

QString trimmed(const QString& s)
{
    return TrimBlanks(s);
}

} // namespace

frmSecurityD::frmSecurityD(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSecurityD"));
    setWindowTitle(kCaption);
    setProperty("MDIChild", true);
    // Closing destroys the object, so a pointer to this window must not be used after a close that
    // was accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(twips(9045), twips(7740));
    buildLayout();
    SkipOnFailure([this] {
        ApplyFormColor(this);
        ApplyFontSettings(FontModeAll, this);
    });
    fillLevelList();
    // The window's own read of the table: audited, so the audit trail shows
    // who looked at the user accounts.
    RecordSetPtr rs =
        BuildRecordSet(QStringLiteral("select user_id, first_name, mid_initial, last_name, title, "
                                      "e_mail, user_phone_extension, ") +
                           QStringLiteral(" remarks, password, status_date, expiration_date, "
                                          "user_phone, fax, user_office, status, supervisor_id, "
                                          "security_level, approval_level ") +
                           QStringLiteral(" from security"),
                       true, true, true);
    if (!rs) {
        MsgBox(QStringLiteral("Error Retrieving Data from the following Table: security\n"
                              "Unloading Form."),
               vbCritical, QStringLiteral("Error"));
        // The close waits for the event loop because the object is still being constructed and
        // WA_DeleteOnClose would delete it. The early return leaves loaded_ unset and the tree
        // unfilled.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    loaded_ = true;
    // The tree comes first because it also fills the supervisor list; InitializeRecord then
    // empties the panel and clears changed_, so the window opens with nothing to save.
    RefreshTreeview();
    InitializeRecord();
    newUser_ = false;
}

frmSecurityD::~frmSecurityD()
{
    RefreshTabs();
}

// Builds the splitter with the tree on the left and the scrolled panel above the button bar on the
// right, then connects the signals. The page must exist before fillLevelList or RefreshTreeview
// runs, since both reach into its combos.
void frmSecurityD::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SSSplitter1_ = new QSplitter(Qt::Horizontal, this);
    SSSplitter1_->setObjectName(QStringLiteral("SSSplitter1"));
    layout->addWidget(SSSplitter1_);

    trvMinor_ = new QTreeWidget(SSSplitter1_);
    trvMinor_->setObjectName(QStringLiteral("trvMinor"));
    trvMinor_->setAccessibleName(QStringLiteral("Users"));
    HideTreeHeading(trvMinor_);
    connect(trvMinor_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { trvMinor_NodeClick(item); });
    // A user reached with the keys is chosen as a click chooses one.
    ChooseWithKeys(
        trvMinor_,
        [this] {
            const QTreeWidgetItem* item = trvMinor_->currentItem();
            return item ? item->data(0, Qt::UserRole).toString() : QString();
        },
        [this] { trvMinor_NodeClick(trvMinor_->currentItem()); });

    auto* right = new QWidget(SSSplitter1_);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    SSScroll1_ = new SSScroll(right);
    SSScroll1_->setObjectName(QStringLiteral("SSScroll1"));
    column->addWidget(SSScroll1_, 1);
    ctlButton_ = new ctlAMDCButton2(right);
    ctlButton_->setObjectName(QStringLiteral("ctlButton"));
    ctlButton_->setFixedHeight(twips(ctlAMDCButton2::kDesignHeight));
    column->addWidget(ctlButton_);
    SSSplitter1_->setStretchFactor(1, 1);

    page_ = new records::RecordPage(UserPanelDescription());
    // The panel keeps its height: a shorter window scrolls it instead of
    // cutting off its last rows.
    const int panelHeight = toTwips(page_->height());
    SSScroll1_->setWidget(page_);
    SSScroll1_->setScrollingHeight(panelHeight);
    page_->SetControls(SSScroll1_, ctlButton_);
    connect(page_, &records::PageControl::Change, this, [this] {
        // Values written by code raise Change just as typing does. Without this test, showing a
        // user would enable Save and make the next click in the tree ask about edits nobody made.
        if (filling_)
            return;
        changed_ = true;
        ctlButton_->SetEnabled(ctlAMDCButton2::Save, true);
    });
    connect(page_, &records::PageControl::SetDefault, ctlButton_, &ctlAMDCButton2::setDefault);
    for (int i : {int(kPassword), int(kConfirm)}) {
        auto* box = static_cast<QLineEdit*>(page_->input(InputKind::Text, i));
        box->setEchoMode(QLineEdit::Password);
        // Qt emits textEdited for typing but not for setText, so emptying the boxes from code does
        // not count as a password change. save() relies on this to leave an unedited password out
        // of the record.
        connect(box, &QLineEdit::textEdited, this, [this] { passwordTouched_ = true; });
    }
    page_->input(InputKind::Text, kMidInitial)->setAccessibleName(QStringLiteral("Middle Initial"));
    page_->input(InputKind::Text, kLastName)->setAccessibleName(QStringLiteral("Last Name"));
    page_->input(InputKind::Text, 5)->setAccessibleName(QStringLiteral("E-mail Address"));
    auto* mail = new QPushButton(QStringLiteral("E-mail Address"), page_->frame(0));
    mail->setObjectName(QStringLiteral("cmdButton(0)"));
    mail->setAccessibleName(mail->text());
    // The top works out at 300 + 3 * 405 - 15 = 1500 twips: three steps of 405 below 300, raised
    // by 15.
    mail->setGeometry(twips(120), twips(300 + 3 * 405 - 15), twips(1455), twips(345));
    connect(mail, &QPushButton::clicked, this, [this] {
        SkipOnFailure([&] {
            ShellExecuteFile(QStringLiteral("open"),
                             QStringLiteral("mailto:") + page_->inputText({InputKind::Text, 5}));
        });
    });

    connect(ctlButton_, &ctlAMDCButton2::AddClick, this, &frmSecurityD::cmdAdd_Click);
    connect(ctlButton_, &ctlAMDCButton2::ModifyClick, this, &frmSecurityD::cmdModify_Click);
    connect(ctlButton_, &ctlAMDCButton2::DeleteClick, this, &frmSecurityD::cmdDelete_Click);
    connect(ctlButton_, &ctlAMDCButton2::ClearClick, this, &frmSecurityD::cmdClear_Click);
    connect(ctlButton_, &ctlAMDCButton2::CloseClick, this, [this] {
        // Closing can delete this window together with the button whose signal is still being
        // handled, so it waits for the event loop. Inside an MDI frame the subwindow is closed
        // instead of the inner widget, so the frame goes too; Qt asks the inner widget first, and
        // closeEvent can still refuse.
        QTimer::singleShot(0, this, [this] {
            if (auto* w = parentWidget(); w && w->inherits("QMdiSubWindow"))
                w->close();
            else
                close();
        });
    });
}

// Each row pairs a caption with the level stored for it, so the numbers must agree with code that
// tests levels, such as the check for 5 in cmdDelete_Click. The blank row comes first both as
// added and as sorted, which is why index 0 selects it.
void frmSecurityD::fillLevelList()
{
    LookupCombo* levels = page_->combo(kLevelList);
    levels->clearRows();
    levels->setSorted(true);
    levels->addRow(QStringLiteral(" "), QStringLiteral("-1"));
    levels->addRow(QStringLiteral("Data Manager"), QStringLiteral("3"));
    levels->addRow(QStringLiteral("System Admin"), QStringLiteral("5"));
    levels->addRow(QStringLiteral("System User"), QStringLiteral("1"));
    levels->setSelectedIndex(0);
}

// Walks the whole tree and compares the keys kept in Qt::UserRole, matching letter case exactly.
// Returns null when no item has the key, for example when a new user is on the panel and shownKey_
// is empty.
QTreeWidgetItem* frmSecurityD::node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(trvMinor_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// Rebuilds the tree and the supervisor list from the database. The items are deleted and made
// anew, so a QTreeWidgetItem pointer taken before this call is invalid afterwards; callers should
// hold on to the key instead.
void frmSecurityD::RefreshTreeview()
{
    ErrorScope es(QStringLiteral("frmSecurityD-RefreshTreeview"));
    try {
        es.at(10);
        const auto rows = ReadUserTreeRows();
        // If the rows could not be read, the tree still gets its root. treeNodes_ then has a
        // single entry, which ViewRecord takes to mean that there is no user to show.
        treeNodes_ = rows ? BuildUserTree(*rows)
                          : std::vector<UserTreeNode>{
                                {kUsersRootKey, QStringLiteral("Users"), 3, QString(), {}}};
        trvMinor_->clear();
        es.at(20);
        const QStyle* st = style();
        const QIcon icons[] = {QIcon(), st->standardIcon(QStyle::SP_FileIcon),
                               st->standardIcon(QStyle::SP_FileDialogInfoView),
                               st->standardIcon(QStyle::SP_DirOpenIcon)};
        QHash<QString, QTreeWidgetItem*> items;
        for (const UserTreeNode& n : treeNodes_) {
            // A parent is found only if it was inserted earlier in the loop, so treeNodes_ must
            // list parents before their children. A node whose parent is not found, such as the
            // root, becomes a top-level item.
            QTreeWidgetItem* parent = items.value(n.parent);
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(trvMinor_);
            item->setText(0, n.caption);
            item->setData(0, Qt::UserRole, n.key);
            // The clamp keeps the index inside the four icons: an icon value of 7 would use entry
            // 3, and -1 the empty entry 0.
            item->setIcon(0, icons[qBound(0, n.icon, 3)]);
            items.insert(n.key, item);
        }
        trvMinor_->expandAll();
        es.at(30);
        // Until the next user is shown the list offers every named user.
        LookupCombo* supervisors = page_->combo(kSupervisorList);
        // Clearing the rows would lose the current choice, so it is read first and put back once
        // the new rows are in.
        const QVariant chosen = supervisors->fieldValue();
        const bool wasFilling = filling_;
        filling_ = true;
        supervisors->clearRows();
        supervisors->setSorted(true);
        supervisors->addRow(QStringLiteral(" "), QStringLiteral("-1"));
        for (const auto& [text, id] : SupervisorChoices({}))
            supervisors->addRow(text, id);
        supervisors->setFieldValue(chosen);
        // The earlier value is restored instead of false, so a caller that is itself filling the
        // panel stays protected.
        filling_ = wasFilling;
    } catch (...) {
        es.report();
    }
}

// Offers supervisors for the shown user, leaving out that user and everyone below in the tree, so
// that nobody can end up reporting to themselves through a chain. It reads shownKey_ and does not
// set filling_, so the caller must have set both beforehand, as ViewRecord does.
void frmSecurityD::BuildSupervisor()
{
    QStringList excluded;
    if (!shownKey_.isEmpty())
        excluded << shownKey_ << Descendants(treeNodes_, shownKey_);
    LookupCombo* supervisors = page_->combo(kSupervisorList);
    supervisors->clearRows();
    supervisors->setSorted(true);
    supervisors->addRow(QStringLiteral(" "), QStringLiteral("-1"));
    for (const auto& [text, id] : SupervisorChoices(excluded))
        supervisors->addRow(text, id);
}

void frmSecurityD::trvMinor_NodeClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The key is copied before save() runs, because a successful save rebuilds the tree and
    // deletes the item that was clicked.
    const QString key = item->data(0, Qt::UserRole).toString();
    if (changed_) {
        // SavePrompt is raised only around this call, so save() asks before storing. Answering No
        // clears changed_ and the click goes on to the chosen user with the edits dropped.
        SavePrompt = true;
        save();
        SavePrompt = false;
        if (changed_) {
            // The save was refused: the panel keeps its edits and the tree
            // its choice.
            trvMinor_->setCurrentItem(node(shownKey_));
            return;
        }
    }
    // The root and the placeholder for an empty tree are not users, so they give an empty panel
    // instead of a lookup.
    if (key == kUsersRootKey || key == kNoUsersKey) {
        InitializeRecord();
        return;
    }
    ViewRecord(key);
    if (trvMinor_->isVisible())
        trvMinor_->setFocus();
}

void frmSecurityD::ViewRecord(const QString& key)
{
    ErrorScope es(QStringLiteral("frmSecurityD-ViewRecord"));
    try {
        // A tree of just the root has no user to load, so the panel is made ready for a new one.
        if (treeNodes_.size() < 2) {
            cmdAdd_Click();
            return;
        }
        es.at(10);
        RecordSetPtr rs = OpenStatic(UserPanelSelect(Sql::quote(key)), QStringLiteral("security"));
        if (!rs->eof()) {
            // The id is taken from the row itself and set before BuildSupervisor, which needs it
            // to decide whom to leave out. The list is rebuilt before SetForm so that the stored
            // supervisor has a row to be matched with.
            shownKey_ = GetFieldValue(*rs, 0, false);
            es.at(20);
            filling_ = true;
            BuildSupervisor();
            newUser_ = false;
            page_->SetForm(*rs);
            // Both password boxes are left empty for an existing user. As passwordTouched_ is then
            // false, a save that changes other fields neither compares nor sets the password.
            page_->setInputText({InputKind::Text, kPassword}, QString());
            page_->setInputText({InputKind::Text, kConfirm}, QString());
            filling_ = false;
            passwordTouched_ = false;
            ctlButton_->SetEnabled(ctlAMDCButton2::Delete, true);
            ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
            if (QWidget* first = page_->input(InputKind::Text, kFirstName); first->isVisible())
                first->setFocus();
        }
        changed_ = false;
    } catch (...) {
        filling_ = false;
        es.report();
    }
}

// Empties the panel and forgets the shown user, so the next save adds a new row instead of
// updating the old one. changed_ is reset last, after everything that might raise it.
void frmSecurityD::InitializeRecord()
{
    filling_ = true;
    page_->Clear();
    filling_ = false;
    shownKey_.clear();
    passwordTouched_ = false;
    ctlButton_->SetEnabled(ctlAMDCButton2::Save, false);
    ctlButton_->SetEnabled(ctlAMDCButton2::Delete, false);
    if (QWidget* first = page_->input(InputKind::Text, kFirstName); first->isVisible())
        first->setFocus();
    changed_ = false;
}

void frmSecurityD::cmdAdd_Click()
{
    if (changed_) {
        // Without SavePrompt this stores pending edits at once, with no question about saving. If
        // the save is refused changed_ stays set, and the panel is kept for correction.
        save();
        if (changed_)
            return;
    }
    newUser_ = true;
    InitializeRecord();
}

void frmSecurityD::cmdClear_Click()
{
    if (changed_ && MsgBox(QStringLiteral("Are you sure you want to clear the form?"),
                           vbYesNo | vbQuestion, QStringLiteral("Clear Form")) != vbYes)
        return;
    InitializeRecord();
}

// Tells the user why the save stopped and moves the focus to the input at fault. focusInput counts
// among the combos when list is true and among the text boxes otherwise, so the same number can
// mean two different controls.
void frmSecurityD::refuse(const QString& text, const QString& title, int focusInput, bool list)
{
    MsgBox(text, vbInformation | vbOKOnly, title);
    QWidget* w = page_->input(list ? InputKind::Combo : InputKind::Text, focusInput);
    if (w && w->isVisible())
        w->setFocus();
}

void frmSecurityD::cmdModify_Click()
{
    save();
}

// Checks the panel first and writes only when each check has passed. Callers that must know
// whether they may go on look at changed_: a refusal or an error leaves it as it was, while a
// completed save or a declined prompt clears it.
bool frmSecurityD::save()
{
    if (SavePrompt &&
        MsgBox(QStringLiteral("Do you wish to save changes to the current record in ") + kCaption +
                   QLatin1Char('?'),
               vbYesNo | vbQuestion, QStringLiteral("Save Changes")) != vbYes) {
        // Declining the prompt counts as done: the edits are given up and true is returned, so
        // closing or choosing another user can proceed.
        changed_ = false;
        return true;
    }
    auto text = [this](int i) { return page_->inputText({InputKind::Text, i}); };
    const QString id = trimmed(text(kUserId));
    if (id.isEmpty()) {
        refuse(QStringLiteral("User ID required to save changes - try again."),
               QStringLiteral("User ID Required"), kUserId);
        return false;
    }
    // The comparison ignores case, so "ADMIN" is refused as well. cmdDelete_Click switches the
    // session to this name after the logged-in user is deleted, so it must not belong to an
    // account.
    if (id.compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0) {
        refuse(QStringLiteral("'Admin' is reserved for this application and cannot be used for a "
                              "User ID - try again."),
               QStringLiteral("Invalid User ID"), kUserId);
        return false;
    }
    if (trimmed(text(kFirstName)).isEmpty() && trimmed(text(kLastName)).isEmpty()) {
        refuse(QStringLiteral("First or Last Name required to save changes - try again."),
               QStringLiteral("Name Required"), kFirstName);
        return false;
    }
    if (page_->combo(kLevelList)->fieldValue().isNull()) {
        refuse(QStringLiteral("Security Level required to save changes - try again."),
               QStringLiteral("Security Level Required"), kLevelList, true);
        return false;
    }
    const QString password = trimmed(text(kPassword));
    // Both sides are trimmed, so "abc" and "abc " count as equal, and the trimmed text is what
    // gets stored. Boxes that were not edited are skipped.
    if (passwordTouched_ && password != trimmed(text(kConfirm))) {
        refuse(QStringLiteral("Confirmation does not match - try again."),
               QStringLiteral("Confirmation Doesn't Match"), kPassword);
        return false;
    }
    if (passwordTouched_ && !CheckPassword(password)) {
        refuse(QStringLiteral("Invalid characters used in password - try again."),
               QStringLiteral("Invalid Characters"), kPassword);
        return false;
    }
    // A date that is no date is said and kept, never stored as none.
    if (!page_->checkDates())
        return false;
    const QString oldId = shownKey_;
    // This comparison respects case. Changing "jsmith" to "JSmith" is therefore a rename and
    // brings the warning, but skips the lookup for an existing id below; changing it to "mjones"
    // goes through both.
    const bool rename = !oldId.isEmpty() && id != oldId;
    // Puts the old id back after a declined or impossible rename, so the next save is an ordinary
    // update. The other edits stay on the panel, still unsaved.
    auto restoreOldId = [&] {
        page_->setInputText({InputKind::Text, kUserId}, oldId);
        page_->input(InputKind::Text, kUserId)->setFocus();
    };
    ErrorScope es(QStringLiteral("frmSecurityD-cmdModify_Click"));
    try {
        es.at(10);
        if (rename) {
            if (MsgBox(
                    QStringLiteral("Warning: The User ID has been changed.\nAny records with '") +
                        oldId + QStringLiteral("' will not be associated to '") + id +
                        QStringLiteral("'.\nDo you wish to continue?"),
                    vbYesNo | vbQuestion, QStringLiteral("User ID Changed")) != vbYes) {
                restoreOldId();
                return false;
            }
            // Only a change of letter case finds the user itself.
            if (id.compare(oldId, Qt::CaseInsensitive) != 0 && UserIdExists(id)) {
                MsgBox(QStringLiteral("The new User ID already exists.  Unable to change User ID."),
                       vbInformation, QStringLiteral("User ID already Exists"));
                restoreOldId();
                return false;
            }
        } else if (oldId.isEmpty() && UserIdExists(id)) {
            // A new or cleared panel never takes over another user's row.
            refuse(QStringLiteral("The User ID already exists.  Unable to change User ID."),
                   QStringLiteral("User ID already Exists"), kUserId);
            return false;
        }
        es.at(20);
        UserRecord user;
        user.userId = id;
        // The texts are appended in input order without names, so a value's position is its input
        // number minus kFirstName. Reordering those constants moves values to other positions.
        for (int i = kFirstName; i <= kRemarks; ++i)
            user.texts << text(i);
        // A new user gets a password value even if the boxes were left alone; for an existing user
        // it is assigned only after typing.
        if (passwordTouched_ || oldId.isEmpty())
            user.password = password;
        user.statusDate = static_cast<DateInput*>(page_->input(InputKind::Date, 0))->fieldValue();
        user.expirationDate =
            static_cast<DateInput*>(page_->input(InputKind::Date, 1))->fieldValue();
        user.phone = static_cast<PhoneInput*>(page_->input(InputKind::Phone, 0))->fieldValue();
        user.fax = static_cast<PhoneInput*>(page_->input(InputKind::Phone, 1))->fieldValue();
        user.office = page_->combo(kOfficeList)->fieldValue();
        user.status = page_->combo(kStatusList)->fieldValue();
        user.supervisor = page_->combo(kSupervisorList)->fieldValue();
        user.level = page_->combo(kLevelList)->fieldValue();
        // The last two arguments select the kind of write: an empty id and true for a new user, an
        // empty id and false for a plain update, the old id and false for a rename.
        if (!StoreUser(user, rename ? oldId : QString(), oldId.isEmpty())) {
            // The user shown is gone: the panel keeps what was typed, still
            // to be saved.
            records::TellDeletedMeanwhile(QStringLiteral("User ID"), kCaption, oldId);
            return false;
        }
    } catch (...) {
        es.report();
        return false;
    }
    if (rename) {
        setStatus(0, QStringLiteral("User ID '") + oldId + QStringLiteral("' updated to '") + id +
                         QLatin1Char('\''));
        // When the logged-in user is renamed, the session must take the new id too, or later
        // comparisons such as the one in cmdDelete_Click would no longer recognise that user.
        if (oldId.compare(CurrentUserID, Qt::CaseInsensitive) == 0) {
            CurrentUserID = id;
            setStatus(1, id);
        }
    }
    filling_ = true;
    // The trimmed id goes back into the box so that it matches shownKey_. These writes run under
    // filling_ so they do not mark the saved record as changed again.
    page_->setInputText({InputKind::Text, kUserId}, id);
    page_->setInputText({InputKind::Text, kPassword}, QString());
    page_->setInputText({InputKind::Text, kConfirm}, QString());
    filling_ = false;
    passwordTouched_ = false;
    shownKey_ = id;
    RefreshTreeview();
    ctlButton_->SetEnabled(ctlAMDCButton2::Delete, true);
    changed_ = false;
    newUser_ = false;
    return true;
}

void frmSecurityD::cmdDelete_Click()
{
    // The shown user, whatever the id box holds now.
    const QString id = shownKey_;
    if (id.isEmpty())
        return;
    // Another user needs a plain confirmation. Deleting the logged-in user is refused below level
    // 5, the value fillLevelList gives to System Admin, and at level 5 brings a stronger warning.
    const bool loggedIn = id.compare(CurrentUserID, Qt::CaseInsensitive) == 0;
    if (!loggedIn) {
        if (MsgBox(QStringLiteral("Do you wish to delete the current record?"),
                   vbYesNo | vbQuestion, QStringLiteral("Delete Record")) != vbYes)
            return;
    } else if (SecurityLevel != 5) {
        MsgBox(QStringLiteral("This user is currently logged into the application.  Your Security "
                              "Level must be 'Admin' to delete a logged in user."));
        return;
    } else if (MsgBox(QStringLiteral("Warning: You are about to delete the user currently logged "
                                     "into the application.\nDo you wish to continue?"),
                      vbYesNo | vbQuestion, QStringLiteral("Delete user logged in?")) != vbYes) {
        return;
    }
    ErrorScope es(QStringLiteral("frmSecurityD-cmdDelete_Click"));
    try {
        es.at(10);
        DeleteUser(id);
    } catch (...) {
        es.report();
        return;
    }
    if (loggedIn) {
        // The deleted id must not remain as the session's user, so the session goes on under
        // "Admin" and the status panel shows it.
        CurrentUserID = QStringLiteral("Admin");
        setStatus(1, CurrentUserID);
    }
    RefreshTreeview();
    InitializeRecord();
}

// Passes the refresh on to the page's own lists and returns true without looking at the outcome.
bool frmSecurityD::RefreshComboLists(int kind)
{
    SkipOnFailure([&] { page_->RefreshComboLists(kind); });
    return true;
}

// Panel 0 is the host's main status text, and other numbers go to its numbered panels. Without a
// main window nothing is shown, and the calling save or delete carries on.
void frmSecurityD::setStatus(int panel, const QString& text)
{
    SkipOnFailure([&] {
        MdiHost* host = CurrentMdiHost();
        if (!host)
            return;
        if (panel == 0)
            host->setStatusText(text);
        else
            host->setStatusPanel(panel, text);
    });
}

void frmSecurityD::closeEvent(QCloseEvent* event)
{
    if (changed_) {
        // Asks about unsaved edits as a click in the tree does. If the save is refused, changed_
        // is still set and the close is ignored, so the window stays open with what was typed.
        SavePrompt = true;
        save();
        SavePrompt = false;
        if (changed_) {
            event->ignore();
            return;
        }
    }
    event->accept();
    QWidget::closeEvent(event);
}

// Gives the tree its fixed width and the rest to the panel, whose width follows the pane down to a
// minimum. In twips, a pane of 6400 gives a frame of 6100 and a page of 6200; a pane of 5000 falls
// back to 5730 and a page of 5830.
void frmSecurityD::layoutPanel()
{
    SkipOnFailure([&] {
        const int tree = twips(kTreeWidth);
        SSSplitter1_->setSizes({tree, std::max(0, SSSplitter1_->width() - tree)});
        const int pane = SSScroll1_->viewport()->width();
        const int frame = std::max(twips(kFrameWidth), pane - twips(300));
        page_->resize(frame + twips(100), page_->height());
    });
}

void frmSecurityD::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The opening size is set on the first show only, so hiding and showing the window again keeps
    // the size the user gave it.
    if (!placed_) {
        placed_ = true;
        // In the main window's frame the window opens at its designed size,
        // and taller where the panel needs it and the frame has the room.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
            // The panel and everything the window holds around it.
            const int whole = twips(SSScroll1_->ScrollingHeight()) + this->height() -
                              SSScroll1_->viewport()->height();
            int height = std::max(twips(7740), whole);
            if (const QMdiArea* area = sub->mdiArea())
                height =
                    std::min(height, area->viewport()->height() - (sub->height() - this->height()));
            // The subwindow's size minus this widget's is the frame around it, which is added to
            // the wanted inner size. A subwindow of 620 by 540 holding a widget of 600 by 500 adds
            // 20 by 40 pixels. The last max keeps the design height even when the area has less
            // room.
            sub->resize(sub->size() - size() + QSize(twips(9045), std::max(twips(7740), height)));
        }
    }
    layoutPanel();
}

void frmSecurityD::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanel();
}

} // namespace qv::admin
