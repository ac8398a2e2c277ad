#include "platform/Ansi.h"
#include "platform/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using qv::ProfileFile;

class TestProfileFile : public QObject {
    Q_OBJECT
private slots:
    void init() { path_ = dir_.filePath(QStringLiteral("t%1.ini").arg(++n_)); }

    void namesIgnoreCaseAndValuesAreTrimmed()
    {
        writeRaw("[MainWin]\r\n  ToolBarVisible = false  \r\n[Other]\r\nx=1\r\n");
        ProfileFile f(path_);
        QCOMPARE(f.read("MAINWIN", "toolbarvisible"), QStringLiteral("false"));
        bool found = true;
        QCOMPARE(f.read("mainwin", "x", &found), QString());
        QVERIFY(!found);
    }

    void writeReplacesLineOrAddsToSection()
    {
        ProfileFile f(path_);
        QVERIFY(f.write("MAINWIN", "ScreenWidth", "90"));
        QVERIFY(f.write("FONT SETTING", "FontName", "Arial"));
        QVERIFY(f.write("mainwin", "SCREENWIDTH", "80"));
        QVERIFY(f.write("MAINWIN", "ScreenLeft", "5"));
        QCOMPARE(raw(), QByteArray("[MAINWIN]\r\nSCREENWIDTH=80\r\nScreenLeft=5\r\n"
                                   "[FONT SETTING]\r\nFontName=Arial\r\n"));
    }

    void longValuesAreCutTo254()
    {
        ProfileFile f(path_);
        f.write("S", "k", QString(300, QLatin1Char('a')));
        QCOMPARE(f.read("S", "k").size(), 254);
    }

    void textIsWindows1252()
    {
        ProfileFile f(path_);
        f.write("S", "k", QStringLiteral("caf\u00e9 \u20ac"));
        QCOMPARE(raw(), QByteArray("[S]\r\nk=caf\xe9 \x80\r\n"));
        QCOMPARE(f.read("S", "k"), QStringLiteral("caf\u00e9 \u20ac"));
    }

private:
    void writeRaw(const QByteArray& b)
    {
        QFile f(path_);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QByteArray raw()
    {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
    QString path_;
    int n_ = 0;
};

QTEST_GUILESS_MAIN(TestProfileFile)
#include "tst_profilefile.moc"
