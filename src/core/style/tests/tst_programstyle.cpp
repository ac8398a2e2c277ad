// The program's style: the main window's standard pictures are Qt's own,
// read without loading the image plugins. The first test must run before
// anything in the process has read a picture.
#include "core/style/ProgramStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace
{

// Whether any image plugin has been loaded into this process.
bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

bool imagePluginsInstalled()
{
    const QDir dir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
    return !dir.entryList(QDir::Files).isEmpty();
}

const QStyle::StandardPixmap kMainWindowPictures[] = {
    QStyle::SP_ToolBarHorizontalExtensionButton,
    QStyle::SP_ToolBarVerticalExtensionButton,
    QStyle::SP_ComputerIcon,
    QStyle::SP_DriveNetIcon,
    QStyle::SP_BrowserReload,
    QStyle::SP_DialogHelpButton,
    QStyle::SP_FileDialogDetailedView,
    QStyle::SP_FileDialogContentsView,
    QStyle::SP_DialogCloseButton,
    QStyle::SP_FileDialogListView,
    // The record windows' button bar.
    QStyle::SP_FileDialogNewFolder,
    QStyle::SP_DialogSaveButton,
    QStyle::SP_TrashIcon,
    QStyle::SP_DialogResetButton,
    // A child window's system menu.
    QStyle::SP_TitleBarMaxButton,
    QStyle::SP_TitleBarShadeButton,
    QStyle::SP_TitleBarUnshadeButton,
    QStyle::SP_TitleBarContextHelpButton,
    QStyle::SP_TabCloseButton,
};

QImage premultiplied(const QIcon& icon, const QSize& size, QIcon::Mode mode = QIcon::Normal,
                     QIcon::State state = QIcon::Off)
{
    return icon.pixmap(size, mode, state)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class TestProgramStyle : public QObject
{
    Q_OBJECT
private slots:
    void theMainWindowsPicturesLoadNoImagePlugin()
    {
        if (!QIcon::themeName().isEmpty())
            QSKIP("the desktop names an icon theme");
        QVERIFY(!imagePluginLoaded());
        qv::InstallProgramStyle();
        QToolBar bar;
        bar.resize(40, 30);
        for (int i = 0; i < 10; ++i)
            bar.addAction(QStringLiteral("Button %1").arg(i));
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        for (QStyle::StandardPixmap which : kMainWindowPictures)
            QVERIFY(!QApplication::style()->standardIcon(which).pixmap(16).isNull());
        // A record page's group boxes, painted.
        QGroupBox box(QStringLiteral("Vendor"));
        box.resize(120, 80);
        QVERIFY(!box.grab().isNull());
        // A child window, its title bar and system menu.
        QMdiArea area;
        area.resize(300, 200);
        QMdiSubWindow* child = area.addSubWindow(new QWidget);
        area.show();
        child->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QVERIFY(!area.grab().isNull());
        QVERIFY(!imagePluginLoaded());

        // What Qt's own style does, which the check above would have caught.
        if (imagePluginsInstalled()) {
            QProxyStyle qt;
            QVERIFY(!qt.standardIcon(QStyle::SP_DialogCloseButton).isNull());
            QVERIFY(imagePluginLoaded());
        }
    }

    void thePicturesAreQtsOwn_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("rightToLeft");
        for (QStyle::StandardPixmap which : kMainWindowPictures)
            for (bool rtl : {false, true})
                QTest::addRow("%d%s", int(which), rtl ? " right to left" : "") << int(which) << rtl;
    }

    void thePicturesAreQtsOwn()
    {
        QFETCH(int, which);
        QFETCH(bool, rightToLeft);
        const auto pixmap = QStyle::StandardPixmap(which);
        QStyleOption option;
        option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        QProxyStyle qt;
        qv::ProgramStyle ours;
        const QIcon expected = qt.standardIcon(pixmap, &option);
        const QIcon actual = ours.standardIcon(pixmap, &option);
        QVERIFY(!expected.availableSizes().isEmpty());
        // Each mode and state, with the pictures Qt makes where it has no
        // file of its own (a disabled button's).
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
            for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                QCOMPARE(actual.availableSizes(mode, state), expected.availableSizes(mode, state));
                for (const QSize& size : expected.availableSizes())
                    QCOMPARE(premultiplied(actual, size, mode, state),
                             premultiplied(expected, size, mode, state));
            }
        // A picture outside the list is left to Qt.
        QCOMPARE(premultiplied(ours.standardIcon(QStyle::SP_TrashIcon), QSize(16, 16)),
                 premultiplied(qt.standardIcon(QStyle::SP_TrashIcon), QSize(16, 16)));
    }

    void groupBoxFramesAreQtsOwn_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("flat");
        QTest::newRow("titled") << QStringLiteral("Vendor Information") << false << false;
        QTest::newRow("untitled") << QString() << false << false;
        QTest::newRow("checkable") << QStringLiteral("Active") << true << false;
        QTest::newRow("checkable untitled") << QString() << true << false;
        QTest::newRow("flat") << QStringLiteral("Dates") << false << true;
    }

    void groupBoxFramesAreQtsOwn()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        QFETCH(bool, flat);
        QProxyStyle qt;
        qv::ProgramStyle ours;
        const auto paint = [&](QStyle* style) {
            QGroupBox box(title);
            box.setStyle(style);
            box.setCheckable(checkable);
            box.setFlat(flat);
            box.resize(160, 90);
            return box.grab().toImage();
        };
        const QImage expected = paint(&qt);
        QVERIFY(!expected.isNull());
        QCOMPARE(paint(&ours), expected);
    }

    // A borderless frame looks the same whether the program's style leaves
    // its frame out or, without that style, a style sheet does; and only the
    // program's style spares its controls a style sheet.
    void aBorderlessFrameDrawsNoFrame()
    {
        struct Drawn {
            QImage image;
            bool styleSheet;
            bool ownStyle; // a control inside has a style of its own
        };
        const auto paint = [](bool programStyle) {
            if (programStyle)
                qv::InstallProgramStyle();
            else
                QApplication::setStyle(QStringLiteral("Fusion"));
            QGroupBox box;
            box.resize(160, 90);
            auto* inside = new QWidget(&box);
            qv::MakeBorderless(&box);
            return Drawn{box.grab().toImage(), !box.styleSheet().isEmpty(),
                         inside->style() != QApplication::style()};
        };
        QGroupBox framed;
        framed.resize(160, 90);
        QImage bare(framed.size(), QImage::Format_ARGB32_Premultiplied);
        bare.fill(framed.palette().color(QPalette::Window));
        const Drawn ours = paint(true);
        QCOMPARE(ours.image.convertToFormat(bare.format()), bare);
        QVERIFY(!ours.styleSheet && !ours.ownStyle);
        const Drawn sheet = paint(false);
        QCOMPARE(sheet.image.convertToFormat(bare.format()), bare);
        QVERIFY(sheet.styleSheet && sheet.ownStyle);
        QVERIFY(framed.grab().toImage().convertToFormat(bare.format()) != bare);
    }

    // A window without a picture of its own, such as a report preview in the
    // main window, shows the program's picture and never Qt's logo.
    void aWindowWithoutItsOwnPictureShowsTheProgramsPicture()
    {
        qv::InstallProgramStyle();
        const QImage program = premultiplied(qv::ProgramIcon(), QSize(16, 16));
        QVERIFY(!program.isNull());
        QCOMPARE(premultiplied(QApplication::windowIcon(), QSize(16, 16)), program);
        QCOMPARE(premultiplied(QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton),
                               QSize(16, 16)),
                 program);
        QProxyStyle qt;
        QVERIFY(premultiplied(qt.standardIcon(QStyle::SP_TitleBarMenuButton), QSize(16, 16)) !=
                program);

        QMdiArea area;
        QMdiSubWindow* sub = area.addSubWindow(new QWidget);
        area.resize(400, 300);
        area.show();
        sub->show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QCOMPARE(premultiplied(sub->windowIcon(), QSize(16, 16)), program);
    }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
