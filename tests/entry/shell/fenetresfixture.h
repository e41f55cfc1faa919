#pragma once
// The program's folders and seams for the window tests: the program lives in
// <tmp>/prog/Saisie, the user's folders under <tmp>/home; message boxes,
// file dialogs and the application object are scripted or recorded.
#include "etudedemo.h"

#include "platform/applicationcontrol.h"
#include "platform/commandline.h"
#include "platform/scripteddialogs.h"
#include "platform/standardfolders.h"
#include "platform/winpath.h"
#include "survey/document/registersurveydocument.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class FenetresTest : public ::testing::Test
{
protected:
    FenetresTest() : FControle(application) {}

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The main window turns the studies it opens into documents.
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesQuestionsDV();
        StandardFolders::SetRoot(tmp.filePath(QStringLiteral("home")));
        ASSERT_TRUE(QDir().mkpath(Programme()));
        StandardFolders::SetModulePath(Programme() + QStringLiteral("Saisie"));
        CommandLine::SetParameters({});
    }
    void TearDown() override
    {
        CommandLine::ResetParameters();
        StandardFolders::Reset();
    }

    QString Programme() const { return tmp.filePath(QStringLiteral("prog/")); }
    QString Chemin(const QString& relatif) const { return tmp.filePath(relatif); }
    static void Ecrit(const QString& path, const QByteArray& octets = "x")
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    static QByteArray Lit(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A real study made by the engine in `dossier`; its questionnaire path.
    static QString EtudeReelle(const QString& dossier)
    {
        QDir().mkpath(dossier);
        return etudedemo::Ecrit(dossier) + QStringLiteral(".p");
    }

    // The same study under the name `nom` in `dossier`, without its data
    // file; the path of its questionnaire "<nom>.P".
    static QString EtudeNommee(const QString& dossier, const QString& nom)
    {
        const QString modele = dossier + QStringLiteral("/.modele");
        QDir().mkpath(modele);
        etudedemo::Ecrit(modele);
        for (const QString& f : QDir(modele).entryList(QDir::Files)) {
            const QString extension = QFileInfo(f).suffix();
            if (extension.startsWith(QLatin1Char('S'), Qt::CaseInsensitive) && extension.size() > 3)
                continue;
            const QString cible =
                QDir(dossier).filePath(nom + QLatin1Char('.') +
                                       (extension == QStringLiteral("p") ? QStringLiteral("P") : extension));
            QFile::remove(cible);
            QFile::rename(QDir(modele).filePath(f), cible);
        }
        QDir(modele).removeRecursively();
        return QDir(dossier).filePath(nom + QStringLiteral(".P"));
    }

    QTemporaryDir tmp;
    RecordingApplicationControl application;
    ScriptedMessageBoxes boites;
    ScriptedFileDialogs dialogues;

private:
    ScopedApplicationControl FControle;
};
