// 文件 → 打印… and 文件 → 导出 PDF… in the real window: the page holds what the grid holds.
#include "filecommandrig.h"
#include "printedlist.h"
#include "window/print/printcommands.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

class tst_Printing : public QObject
{
    Q_OBJECT

private:
    // Loads the sample set into the window. replaceChannelSet returns an empty string when it
    // succeeds, and any other string is the error. A failed QCOMPARE here marks the test failed
    // but returns only from this helper, so the caller keeps running.
    static void fill(FileCommandRig &rig, bool labelled = false)
    {
        const ChannelSet set = PrintedList::sampleSet(labelled);
        QCOMPARE(rig.window->replaceChannelSet(QStringLiteral("test"), set.channels, set.squelch, set.labels), QString());
    }

private slots:
    void initTestCase()
    {
        // Every check below reads the PDF back as text, so without the extractor the whole suite
        // is skipped rather than failed.
        if (!PrintedList::haveExtractor())
            QSKIP("pdftotext (poppler-utils) is not installed; scripts/setup installs it");
    }

    // typed is the name the save dialog answers and written is the file expected on disk; the
    // bare-name row expects ".pdf" to be added.
    void exportedPdfHoldsTheGrid_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("labelled");
        QTest::newRow("with extension") << "list.pdf" << "list.pdf" << false;
        QTest::newRow("bare name") << "list" << "list.pdf" << false;
        QTest::newRow("labelled channels") << "list.pdf" << "list.pdf" << true;
    }

    void exportedPdfHoldsTheGrid()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, labelled);
        FileCommandRig rig;
        QVERIFY(rig.isUp());
        fill(rig, labelled);
        // Stands in for the save dialog: every request is answered with the typed name inside the
        // rig's folder. typed is captured by value because the lambda is kept on the rig.
        rig.answer = [&rig, typed](const FileDialogs::Request &) { return FileDialogs::Answer(rig.path(typed)); };
        rig.action("exportPdfCommand")->trigger();

        // Exactly one dialog request, in Save mode and with a filter that offers *.pdf.
        QCOMPARE(rig.requests.size(), 1);
        QCOMPARE(rig.requests.first().mode, FileDialogs::Mode::Save);
        QVERIFY(rig.requests.first().filter.contains(QStringLiteral("*.pdf")));
        QVERIFY2(rig.messages.isEmpty(), qPrintable(rig.messages.texts().join(u'\n')));
        // An empty text means the file is missing or holds no text, which the next check reports
        // before the rows are compared.
        const QString text = PrintedList::textOf(rig.path(written));
        QVERIFY2(!text.isEmpty(), "no PDF text");
        // missingRows lists the grid rows not found in the text, so an empty list means every row
        // was printed; the labels are looked for only in the labelled row.
        QCOMPARE(PrintedList::missingRows(text, labelled ? PrintedList::Labels : QStringList()), QStringList());
        // Besides the rows, the page must carry the squelch level, the device path of the rig's
        // port and the 备注 column heading.
        QVERIFY2(text.contains(QStringLiteral("静噪级别：6")), qPrintable(text));
        QVERIFY2(text.contains(rig.pty.devicePath()), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("备注")), qPrintable(text));
    }

    void exportErrorIsABox()
    {
        FileCommandRig rig;
        QVERIFY(rig.isUp());
        // The "gone" folder does not exist, so the export cannot write there. The command must
        // show one warning box naming the file and leave no file behind.
        const QString path = rig.path(QStringLiteral("gone/list.pdf"));
        rig.answer = [path](const FileDialogs::Request &) { return FileDialogs::Answer(path); };
        rig.action("exportPdfCommand")->trigger();
        QCOMPARE(rig.messages.count(), 1);
        QCOMPARE(rig.messages.last().icon, Messages::Icon::Warning);
        QVERIFY2(rig.messages.last().text.startsWith(QStringLiteral("文件 ")) && rig.messages.last().text.contains(QStringLiteral("无法导出")),
                 qPrintable(rig.messages.last().text));
        QVERIFY(!QFile::exists(path));
    }

    void cancelledExportWritesNothing()
    {
        FileCommandRig rig;
        QVERIFY(rig.isUp());
        // No answer is set here. The test expects one dialog request, no message and no PDF in the
        // rig's folder.
        rig.action("exportPdfCommand")->trigger();
        QCOMPARE(rig.requests.size(), 1);
        QVERIFY(rig.messages.isEmpty());
        QVERIFY(QDir(rig.dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    }

    void printShowsThePreviewOfTheGrid()
    {
        FileCommandRig rig;
        QVERIFY(rig.isUp());
        fill(rig);
        const QString pdf = rig.path(QStringLiteral("preview.pdf"));
        int shown = 0;
        // Replaces showing the preview dialog. The replacement counts its calls, checks the title
        // and emits paintRequested with a PDF printer, so the same painting the preview would show
        // lands in a file. setPreviewShower returns the shower it replaces.
        const PrintCommands::PreviewShower previous = PrintCommands::setPreviewShower([&](QPrintPreviewDialog &dialog) {
            ++shown;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("打印预览"));
            // What the preview draws, sent to a file instead of the screen.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            emit dialog.paintRequested(&printer);
        });
        rig.action("printCommand")->trigger();
        // Restored before the checks below, because a failing QCOMPARE returns at once and would
        // otherwise leave the replacement in place.
        PrintCommands::setPreviewShower(previous);

        QCOMPARE(shown, 1);
        QVERIFY(rig.messages.isEmpty());
        QCOMPARE(PrintedList::missingRows(PrintedList::textOf(pdf)), QStringList());
    }

    void realPreviewClosesAndTheWindowGoesOn()
    {
        FileCommandRig rig;
        QVERIFY(rig.isUp());
        QString seenTitle;
        // The real preview is modal and blocks trigger() until it closes, so a timer fires 300 ms
        // later inside that loop, records the active modal widget's title and closes it. If no
        // modal widget is up by then, seenTitle stays empty and the comparison fails.
        QTimer::singleShot(300, [&seenTitle] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                seenTitle = modal->windowTitle();
                modal->close();
            }
        });
        rig.action("printCommand")->trigger();
        QCOMPARE(seenTitle, QStringLiteral("打印预览"));
        QVERIFY(rig.messages.isEmpty());
        // After the preview closes, the print command must still be enabled for the next use.
        QVERIFY(rig.action("printCommand")->isEnabled());
    }
};

QTEST_MAIN(tst_Printing)
#include "tst_printing.moc"
