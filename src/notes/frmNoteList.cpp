// The note list: loading the user's notes, opening, adding and deleting one,
// and the five-minute reload.

#include "frmNoteList.h"

#include "NoteStore.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/ProgramClock.h"
#include "core/database/Database.h"
#include "core/database/Sql.h"
#include "core/loader/WindowLoader.h"
#include "core/style/FormStyle.h"
#include "core/style/ListViewHelpers.h"
#include "frmNote.h"
#include "platform/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>

namespace qv::notes
{

namespace
{

constexpr int kReloadSeconds = 300;
constexpr int kKey = Qt::UserRole;
const QString kNoRecords = QStringLiteral("NoRecords");

QRect place(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace

void OpenNewNote()
{
    if (LoadForm(QStringLiteral("frmNote"), false) <= 0)
        return;
    if (auto* note = qobject_cast<frmNote*>(FindOpenForm(QStringLiteral("frmNote")))) {
        note->AddNew();
        note->show();
        note->raise();
    }
}

frmNoteList::frmNoteList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmNoteList"));
    setWindowTitle(QStringLiteral("Note List"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8.25);
    setFont(arial);
    resize(twips(6210), twips(3195));

    ListView1_ = new QTreeWidget(this);
    ListView1_->setObjectName(QStringLiteral("ListView1"));
    ListView1_->setAccessibleName(QStringLiteral("Note List"));
    ListView1_->setRootIsDecorated(false);
    ListView1_->setAllColumnsShowFocus(true);
    ListView1_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1_->header()->setMinimumSectionSize(0);
    ListView1_->header()->setSectionsClickable(true);
    ListView1_->installEventFilter(this);
    connect(ListView1_, &QTreeWidget::itemClicked, this, &frmNoteList::ListView1_Click);
    connect(ListView1_, &QTreeWidget::itemDoubleClicked, this, &frmNoteList::ListView1_DblClick);
    connect(ListView1_->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { SkipOnFailure([&] { SortListView(ListView1_, section + 1); }); });

    const auto button = [this](const QString& caption, QStyle::StandardPixmap picture, int left) {
        auto* b = new QPushButton(style()->standardIcon(picture), caption, this);
        b->setAccessibleName(caption.trimmed());
        b->setGeometry(place(left, 2670, 1200, 480));
        return b;
    };
    cmdView_ = button(QStringLiteral("View  "), QStyle::SP_FileDialogContentsView, 345);
    cmdView_->setObjectName(QStringLiteral("cmdView"));
    cmdAdd_ = button(QStringLiteral("Add   "), QStyle::SP_FileDialogNewFolder, 1785);
    cmdAdd_->setObjectName(QStringLiteral("cmdAdd"));
    cmdDelete_ = button(QStringLiteral("Delete "), QStyle::SP_DialogDiscardButton, 3225);
    cmdDelete_->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose_ = button(QStringLiteral("Close  "), QStyle::SP_DialogCloseButton, 4665);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdView_, &QPushButton::clicked, this, &frmNoteList::cmdView_Click);
    connect(cmdAdd_, &QPushButton::clicked, this, &frmNoteList::cmdAdd_Click);
    connect(cmdDelete_, &QPushButton::clicked, this,
            [this] { SkipOnFailure([this] { DeleteRecord(); }); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { SkipOnFailure([this] { close(); }); });

    Timer1_.setInterval(10000);
    connect(&Timer1_, &QTimer::timeout, this, &frmNoteList::Timer1_Timer);
    Form_Load();
}

void frmNoteList::Form_Load()
{
    ErrorScope es(QStringLiteral("frmNoteList-Form_Load"));
    try {
        SkipOnFailure([this] {
            ApplyFormColor(this);
            ApplyFontSettings(2, this);
        });
        es.at(10);
        ListView1_->setHeaderLabels({QStringLiteral("Note Number"), QStringLiteral("Date/Time"),
                                     QStringLiteral("Description")});
        ListView1_->header()->resizeSection(0, 0);
        ListView1_->header()->resizeSection(1, twips(200));
        ListView1_->header()->resizeSection(2, twips(1000));
        cmdView_->setEnabled(false);
        es.at(20);
        LoadListView();
    } catch (...) {
        es.report();
    }
}

bool frmNoteList::RefreshComboLists(int)
{
    return true;
}

void frmNoteList::LoadListView()
{
    ErrorScope es(QStringLiteral("frmNoteList-LoadListView"));
    try {
        es.at(10);
        Timer1_.stop();
        ListView1_->clear();
        es.at(20);
        RecordSetPtr rs = BuildRecordSet(NoteListStatement(CurrentUserID), true, true, true);
        QList<QTreeWidgetItem*> items;
        if (rs) {
            for (; !rs->eof(); rs->moveNext()) {
                const QVariant stamp = rs->value(1);
                const QString when =
                    stamp.isNull() ? QString()
                                   : StampOf(stamp).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                auto* item = new QTreeWidgetItem({when, when, GetFieldValue(*rs, 2, true, false)});
                item->setData(0, kKey, GetFieldValue(*rs, 0));
                items << item;
            }
            rs->close();
        }
        es.at(30);
        ListView1_->addTopLevelItems(items);
        if (items.isEmpty())
            addPlaceholder();
        else
            ListView1_->setProperty("GridLines", true);
        AutosizeListView(ListView1_, true);
        es.at(40);
        ListView1_->setCurrentItem(ListView1_->topLevelItem(0));
        ListView1_Click();
        nextReload_ = Now().addSecs(kReloadSeconds);
        Timer1_.start();
    } catch (...) {
        es.report();
    }
}

void frmNoteList::addPlaceholder()
{
    auto* item = new QTreeWidgetItem({QString(), QStringLiteral("No Notes Found")});
    item->setData(0, kKey, kNoRecords);
    ListView1_->addTopLevelItem(item);
    ListView1_->setProperty("GridLines", false);
}

QString frmNoteList::selectedKey() const
{
    QTreeWidgetItem* item = ListView1_->currentItem();
    return item ? item->data(0, kKey).toString() : QString();
}

void frmNoteList::focusList()
{
    if (ListView1_->isVisible())
        ListView1_->setFocus(Qt::OtherFocusReason);
}

void frmNoteList::ListView1_Click()
{
    ErrorScope es(QStringLiteral("frmNoteList-Listview1_Click"));
    try {
        QTreeWidgetItem* item = ListView1_->currentItem();
        if (ListView1_->topLevelItemCount() == 0 || !item) {
            focusList();
            cmdView_->setEnabled(false);
            return;
        }
        cmdView_->setEnabled(selectedKey() != kNoRecords);
    } catch (...) {
        es.report();
    }
}

void frmNoteList::ListView1_DblClick()
{
    ErrorScope es(QStringLiteral("frmNoteList-Listview1_DblClick"));
    try {
        if (ListView1_->currentItem())
            ViewRecord(selectedKey());
        else
            focusList();
    } catch (...) {
        es.report();
    }
}

void frmNoteList::ListView1_KeyUp(int key)
{
    ErrorScope es(QStringLiteral("frmNoteList-Listview1_Keyup"));
    try {
        if (ListView1_->topLevelItemCount() == 0)
            return;
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ListView1_->currentItem())
            ViewRecord(selectedKey());
        else if (key == Qt::Key_Delete)
            DeleteRecord();
        else if (key == Qt::Key_Insert)
            cmdAdd_Click();
        focusList();
        cmdView_->setEnabled(ListView1_->currentItem() && selectedKey() != kNoRecords);
    } catch (...) {
        es.report();
    }
}

void frmNoteList::cmdView_Click()
{
    ErrorScope es(QStringLiteral("frmNoteList-cmdView_Click"));
    try {
        if (ListView1_->currentItem())
            ViewRecord(selectedKey());
    } catch (...) {
        es.report();
    }
}

void frmNoteList::cmdAdd_Click()
{
    ErrorScope es(QStringLiteral("frmNoteList-cmdAdd_Click"));
    try {
        OpenNewNote();
    } catch (...) {
        es.report();
    }
}

void frmNoteList::ViewRecord(const QString& key)
{
    ErrorScope es(QStringLiteral("frmNoteList-ViewRecord"));
    try {
        if (key == kNoRecords || key.isEmpty())
            return;
        es.at(10);
        if (LoadForm(QStringLiteral("frmNote"), false) <= 0)
            return;
        auto* note = qobject_cast<frmNote*>(FindOpenForm(QStringLiteral("frmNote")));
        if (!note)
            return;
        es.at(20);
        if (note->SetRecord(key)) {
            note->show();
            note->raise();
        } else {
            // Taken over or deleted by another user since the list was read.
            bool unsaved = false;
            note->cNote_CloseForm(unsaved);
        }
    } catch (...) {
        es.report();
    }
}

void frmNoteList::DeleteRecord()
{
    ErrorScope es(QStringLiteral("frmNoteList-DeleteRecord"));
    try {
        const QString key = selectedKey();
        const std::optional<QString> number = Sql::number(key);
        if (ListView1_->currentItem() && key != kNoRecords && number) {
            // Only a note still ownerless or the user's own goes.
            if (ExecuteSQL(DeleteNoteStatement(CurrentUserID, number->toLongLong()), true))
                RemoveRecordItem(key);
        }
        focusList();
    } catch (...) {
        es.report();
    }
}

void frmNoteList::RemoveRecordItem(const QString& key)
{
    ErrorScope es(QStringLiteral("frmNoteList-RemoveRecordItem"));
    try {
        for (int i = 0; i < ListView1_->topLevelItemCount(); ++i) {
            if (ListView1_->topLevelItem(i)->data(0, kKey).toString() == key) {
                delete ListView1_->takeTopLevelItem(i);
                break;
            }
        }
        if (ListView1_->topLevelItemCount() == 0)
            addPlaceholder();
        AutosizeListView(ListView1_, true);
        ListView1_->setCurrentItem(ListView1_->topLevelItem(0));
    } catch (...) {
        es.report();
    }
}

void frmNoteList::Timer1_Timer()
{
    SkipOnFailure([this] {
        if (Now() <= nextReload_)
            return;
        Timer1_.stop();
        LoadListView();
        Timer1_.start();
    });
}

void frmNoteList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SkipOnFailure([this] {
            LoadListView();
            AutosizeListView(ListView1_, true);
        });
}

void frmNoteList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list keeps its margins; the buttons stay in a row under it.
    SkipOnFailure([this] {
        const int bar = twips(480) + twips(105) * 2;
        ListView1_->setGeometry(twips(30), twips(30), width() - twips(60),
                                std::max(20, height() - bar - twips(30)));
        const int top = height() - bar + twips(105);
        const int gap = (width() - 4 * twips(1200)) / 5;
        int left = gap;
        for (QPushButton* b : {cmdView_, cmdAdd_, cmdDelete_, cmdClose_}) {
            b->move(left, top);
            left += twips(1200) + gap;
        }
        AutosizeListView(ListView1_, true);
    });
}

void frmNoteList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_ || !MainWindow)
        return;
    placed_ = true;
    move(static_cast<QWidget*>(MainWindow)->geometry().center() - rect().center());
}

bool frmNoteList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1_ && event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            ListView1_KeyUp(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterNoteWindows()
{
    RegisterNoteWindow();
    RegisterForm(QStringLiteral("frmNoteList"), [] { return new frmNoteList; });
}

} // namespace qv::notes
