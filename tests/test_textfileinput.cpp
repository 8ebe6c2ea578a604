/*
 * Qt Test checks of readFirstLineGbk, which reads a file's first line as GBK-family text. Each row
 * writes its bytes into a temporary file with write, reads it back and compares status and text.
 * The rows show that CR alone or CR LF ends the line, that LF stays inside it, and that bytes
 * which cannot form a character become U+FFFD. The failure rows show the Missing, Empty and
 * NotAFile statuses.
 */
#include "platform/core/TextFileInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTextFileInput : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the files it holds stay across rows and are removed
    // with it.
    QTemporaryDir m_dir;

    // Creates or truncates the file, so each firstLine row rewrites line.txt; qFatal stops the
    // whole run if the file cannot be opened.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write test file");
        file.write(bytes);
        return path;
    }

private Q_SLOTS:
    // Each row pairs raw bytes with the exact expected text, including sequences cut off by the
    // end of the file or by CR.
    void firstLine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // 北京市 in GBK
        const QByteArray beijing("\xB1\xB1\xBE\xA9\xCA\xD0");
        QTest::newRow("no line end") << QByteArray("110000|" + beijing) << u"110000|北京市"_s;
        QTest::newRow("CR LF ends the line") << QByteArray("a,b\r\nc") << u"a,b"_s;
        QTest::newRow("CR alone ends the line") << QByteArray("a\rb") << u"a"_s;
        QTest::newRow("LF alone stays") << QByteArray("a\nb\r\nc") << u"a\nb"_s;
        QTest::newRow("starts with a line end") << QByteArray("\r\nabc") << QString();
        QTest::newRow("four-byte GB18030") << QByteArray("\x81\x30\x81\x30") << u"\u0080"_s;
        QTest::newRow("lone 0x80 is the euro sign") << QByteArray("a\x80\x81\x80\x80") << u"a€亐€"_s;
        QTest::newRow("0x80 after a four-byte character")
            << QByteArray("ab\x81\x30\x81\x30\x80\x35") << u"ab\u0080€5"_s;
        QTest::newRow("A3A0 after a broken four-byte start")
            << QByteArray("\x81\x30\xA3\xA0") << u"\uFFFD\uE5E5"_s;
        QTest::newRow("A3A0 inside what looks like a four-byte character")
            << QByteArray("\x81\x30\xA3\xA0\x35") << u"\uFFFD\uE5E55"_s;
        QTest::newRow("A3A0 is the code page's") << QByteArray("\xA3\xA0\xA1\xA1") << u"\uE5E5\u3000"_s;
        QTest::newRow("code GB18030-2022 gave a character")
            << QByteArray("\xA6\xDA\xFE\xA0") << u"\uFE12\u9FBB"_s;
        QTest::newRow("broken character before 0x80") << QByteArray("\xB1 \x80") << u"\uFFFD €"_s;
        QTest::newRow("cut-off character at the end") << QByteArray("a\xB1") << u"a\uFFFD"_s;
        QTest::newRow("cut-off character before CR") << QByteArray("a\x81\x30\r\n") << u"a\uFFFD"_s;
        QTest::newRow("bytes no character starts with")
            << QByteArray("\xFF\xFE\x80|\x81") << u"\uFFFD\u4723|\uFFFD"_s;
        // Pieces like 110000|x, are 9 bytes, so the loop stops after 6827 pieces at 61443 bytes,
        // just past 61440; being ASCII, the line decodes as Latin-1.
        QByteArray longLine;
        for (int i = 0; longLine.size() < 60 * 1024; ++i)
            longLine += QByteArray::number(110000 + i) + "|x,";
        QTest::newRow("line of 60 KiB") << longLine + "\r\nsecond line" << QString::fromLatin1(longLine);
    }
    void firstLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // Every row must report Ok, even when the text is empty or holds U+FFFD.
        const FirstLine line = readFirstLineGbk(write(u"line.txt"_s, bytes));
        QCOMPARE(line.status, FirstLine::Status::Ok);
        QCOMPARE(line.text, expected);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::newRow("missing") << u"nothing.txt"_s << int(FirstLine::Status::Missing);
        QTest::newRow("empty") << u"empty.txt"_s << int(FirstLine::Status::Empty);
        QTest::newRow("directory") << u"folder"_s << int(FirstLine::Status::NotAFile);
    }
    void failures()
    {
        QFETCH(QString, name);
        QFETCH(int, status);
        // Both empty.txt and folder are made on every row, while nothing.txt is never written;
        // statuses travel as int because the column is int.
        write(u"empty.txt"_s, {});
        QDir(m_dir.path()).mkpath(u"folder"_s);
        QCOMPARE(int(readFirstLineGbk(m_dir.filePath(name)).status), status);
    }
};

QTEST_APPLESS_MAIN(TestTextFileInput)
#include "test_textfileinput.moc"
