// A study's own document file that is there but does not read: cut, empty,
// not a document, not readable. Each says why, and leaves no half-read
// document behind; a whole one reads.
#include "entry/options/documentetude.h"

#include "entry/options/etudeessai.h"
#include "entry/options/toptiondocvultar.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/registrequestionsdv.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace {

class DocumentEtude : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesQuestionsDV();
        RegisterEntryOptionsClasses();
        etudeessai::Cree(tmp.path(), QStringLiteral("ETUDE"), QStringLiteral("S01"), [](TvultarParam& p) {
            p.AjouteVraiChamps(etudeessai::Ferme(QStringLiteral("Venu ?"), 1,
                                                 {QStringLiteral("Oui"), QStringLiteral("Non")}));
            p.AjouteVraiChamps(etudeessai::Texte(QStringLiteral("Pourquoi ?"), 40));
        });
        base = tmp.filePath(QStringLiteral("ETUDE"));
        TLDVNode d;
        ASSERT_TRUE(d.LoadVultar(base + QStringLiteral(".P")));
        ASSERT_TRUE(d.SaveToFile(base + QStringLiteral(".fge"), false, false, tmp.path()));
        QFile f(base + QStringLiteral(".fge"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        entier = f.readAll();
        ASSERT_GT(entier.size(), 100);
    }
    void Remplace(const QByteArray& octets)
    {
        QFile f(base + QStringLiteral(".fge"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }

    QTemporaryDir tmp;
    QString base;
    QByteArray entier;
};

TEST_F(DocumentEtude, AFileThatDoesNotReadSaysWhy)
{
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        const char* motif; // empty: it reads
    };
    const Cas cas[] = {
        {"whole", entier, ""},
        {"cut to half", entier.left(entier.size() / 2), "son contenu est coupé ou abîmé"},
        {"cut after its version", entier.left(8), "il ne contient aucun élément"},
        {"empty", QByteArray(), "le fichier est vide"},
        {"a text file", QByteArray("Ceci n'est pas un document.\r\n"), "son contenu"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Remplace(c.octets);
        TLDVNode document;
        QString motif;
        const bool lu = LitDocumentEtude(document, base + QStringLiteral(".fge"), true, motif);
        EXPECT_EQ(lu, *c.motif == '\0') << motif.toStdString();
        if (lu)
            EXPECT_TRUE(motif.isEmpty()) << motif.toStdString();
        else
            EXPECT_TRUE(motif.startsWith(QString::fromUtf8(c.motif))) << motif.toStdString();
        // The operator's words only, not the stream's.
        EXPECT_FALSE(motif.contains(QStringLiteral("flux"))) << motif.toStdString();
        EXPECT_EQ(document.Count() > 0, lu);
    }
    const QString texte =
        MessageDocumentIllisible(QStringLiteral("C:/E/ETUDE.fge"), QStringLiteral("le fichier est vide"),
                                 QStringLiteral("C:/E/ETUDE.P"));
    EXPECT_EQ(texte,
              QStringLiteral("Le document de l'étude C:/E/ETUDE.fge ne peut pas être lu : le fichier est "
                             "vide.\r\nL'étude s'ouvre avec le document fait de son questionnaire "
                             "C:/E/ETUDE.P : les options, les langues et les parcours propres à son "
                             "document ne s'appliquent pas."));
}

// The document is the operator's own file, not one the program keeps
// beside the data: a link leading to it and a second name of it read, the
// document holding its elements; the link's target and the other name are
// left as they were.
TEST_F(DocumentEtude, ADocumentReachedByALinkOrUnderASecondNameReads)
{
    const QString fge = base + QStringLiteral(".fge");
    const QString ailleurs = tmp.filePath(QStringLiteral("ailleurs.fge"));
    ASSERT_TRUE(QFile::rename(fge, ailleurs));
    struct Cas
    {
        const char* nom;
        int (*lie)(const char*, const char*);
    };
    const Cas cas[] = {{"a symbolic link", ::symlink}, {"a second name", ::link}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(fge);
        ASSERT_EQ(c.lie(QFile::encodeName(ailleurs).constData(), QFile::encodeName(fge).constData()), 0);
        TLDVNode document;
        QString motif;
        EXPECT_TRUE(LitDocumentEtude(document, fge, true, motif)) << motif.toStdString();
        EXPECT_TRUE(motif.isEmpty()) << motif.toStdString();
        EXPECT_GT(document.Count(), 0);
        QFile f(ailleurs);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), entier);
    }
}

// Without the right to read it (a test run by root reads every file).
TEST_F(DocumentEtude, AFileThatCannotBeOpenedSaysSo)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString fge = base + QStringLiteral(".fge");
    ASSERT_TRUE(QFile::setPermissions(fge, QFileDevice::Permissions()));
    TLDVNode document;
    QString motif;
    EXPECT_FALSE(LitDocumentEtude(document, fge, true, motif));
    EXPECT_TRUE(motif.startsWith(QStringLiteral("le fichier ne s'ouvre pas en lecture")))
        << motif.toStdString();
    QFile::setPermissions(fge, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace
