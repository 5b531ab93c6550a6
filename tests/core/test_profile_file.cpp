/*
 * Checks reading and writing one key of an INI file on disk. Each table row puts its starting
 * bytes in place, calls ProfileFile once with the same section and key, and compares the returned
 * text or the whole resulting file. The read rows fix when the caller's default applies, and the
 * write rows fix that bytes outside the changed line survive. All tests share the path that init()
 * sets.
 */
#include "core/profile_file.h"
#include "tests/support/test_env.h"

#include <QCoreApplication>

using namespace gallopa;
using gallopa::test::ReadBytes;
using gallopa::test::WriteBytes;

class TestProfileFile : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every data row as well as every plain test, so each row asks for
    // its folder anew.
    void init() { path_ = gallopa::test::FreshGameFolder().filePath("Gallopa2.INI"); }

    void read_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("money");
        QTest::newRow("no file") << QByteArray() << "10000";
        QTest::newRow("plain") << QByteArray("[Gallopa2]\r\nMoney=500\r\n") << "500";
        QTest::newRow("other case") << QByteArray("[gallopa2]\r\nmONEY = 77 \r\n") << "77";
        // A key that is present with nothing after the equals sign yields empty text; the default
        // is only for a missing file, section or key.
        QTest::newRow("empty value") << QByteArray("[Gallopa2]\r\nMoney=\r\n") << "";
        QTest::newRow("key missing") << QByteArray("[Gallopa2]\r\nTime=500\r\n") << "10000";
        QTest::newRow("section missing")
            << QByteArray("Money=5\r\n[Other]\r\nMoney=6\r\n") << "10000";
        QTest::newRow("first duplicate wins")
            << QByteArray("[Gallopa2]\r\nMoney=1\r\nMoney=2\r\n") << "1";
        QTest::newRow("comment skipped")
            << QByteArray("[Gallopa2]\r\n;Money=9\r\nMoney=3\r\n") << "3";
        QTest::newRow("quotes stripped") << QByteArray("[Gallopa2]\nMoney=\"42\"\n") << "42";
        QTest::newRow("LF and BOM") << QByteArray("\xEF\xBB\xBF[Gallopa2]\nMoney=8\n") << "8";
        QTest::newRow("blank lines") << QByteArray("\r\n\r\n[Gallopa2]\r\n\r\nMoney=4\r\n") << "4";
        QTest::newRow("spaced section") << QByteArray("[ Gallopa2 ]\r\nMoney=12\r\n") << "12";
        // Of 300 digits the first 254 come back, and the rest are dropped without an error.
        QTest::newRow("long value cut")
            << QByteArray("[Gallopa2]\r\nMoney=" + QByteArray(300, '9') + "\r\n")
            << QString(254, u'9');
    }
    void read() {
        QFETCH(QByteArray, content);
        QFETCH(QString, money);
        // A null array means the file is not created at all, which differs from an empty file.
        if (!content.isNull()) {
            WriteBytes(path_, content);
        }
        QCOMPARE(ProfileFile(path_).read("Gallopa2", "Money", "10000"), money);
    }

    void write_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("creates file and section")
            << QByteArray() << QByteArray("[Gallopa2]\r\nMoney=0\r\n");
        // The new line takes the caller's spelling and loses the old spaces, while the same key
        // under [X] keeps its 1.
        QTest::newRow("replaces only that key")
            << QByteArray("; mine\r\n[Gallopa2]\r\nTime=350\r\nmoney = 5 \r\n[X]\r\nMoney=1\r\n")
            << QByteArray("; mine\r\n[Gallopa2]\r\nTime=350\r\nMoney=0\r\n[X]\r\nMoney=1\r\n");
        // The key goes in before the blank line that separates the sections, not after it.
        QTest::newRow("adds key after section content")
            << QByteArray("[Gallopa2]\r\nTime=500\r\n\r\n[X]\r\na=b\r\n")
            << QByteArray("[Gallopa2]\r\nTime=500\r\nMoney=0\r\n\r\n[X]\r\na=b\r\n");
        // The last line has no line end, so one must be added before the new header.
        QTest::newRow("adds section at end, keeps LF")
            << QByteArray("[X]\na=b") << QByteArray("[X]\na=b\n[Gallopa2]\nMoney=0\n");
        QTest::newRow("first of duplicate keys")
            << QByteArray("[Gallopa2]\r\nMoney=1\r\nMoney=2\r\n")
            << QByteArray("[Gallopa2]\r\nMoney=0\r\nMoney=2\r\n");
        QTest::newRow("keeps BOM") << QByteArray("\xEF\xBB\xBF[Gallopa2]\r\nMoney=3\r\n")
                                   << QByteArray("\xEF\xBB\xBF[Gallopa2]\r\nMoney=0\r\n");
    }
    void write() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        if (!before.isNull()) {
            WriteBytes(path_, before);
        }
        QVERIFY(ProfileFile(path_).write("Gallopa2", "Money", "0"));
        QCOMPARE(ReadBytes(path_), after);
    }

    void createsMissingFolder() {
        const QString nested = QFileInfo(path_).absolutePath() + "/deeper/config/Gallopa2.INI";
        QVERIFY(ProfileFile(nested).write("Gallopa2", "Time", "500"));
        QCOMPARE(ProfileFile(nested).read("Gallopa2", "Time", "x"), QStringLiteral("500"));
    }

    void unwritableIsReported() {
        // A folder at that path cannot be opened as a file, and the failure must come back as
        // false.
        QDir().mkpath(path_); // a folder where the file should be
        QVERIFY(!ProfileFile(path_).write("Gallopa2", "Money", "0"));
    }

private:
    QString path_;
};

GALLOPA_TEST_MAIN(QCoreApplication, TestProfileFile)
#include "test_profile_file.moc"
