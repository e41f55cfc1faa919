// The files a document's pages use, copied beside the document when it is
// saved: a copy not made is refused whatever stands under its name, gathered
// with its reason, and the save says it is not whole.
#include "base/ttagparserhtml.h"
#include "documentelements.h"
#include "support/compagnons.h"
#include "support/ecrivains.h"
#include "support/files.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/model/copiesressources.h"

#include <functional>
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const QByteArray kImage = QByteArrayLiteral("GIF89a l'image des pages");

// Every shape that may stand under a copy's name, the copy replacing what is
// there: refused, named, why said, nothing written through it.
TEST(RessourcesEnregistrees, ACopyNotMadeIsGatheredNamedAndNothingIsWrittenThrough)
{
    QTemporaryDir sources;
    FormesHostiles formes(QStringLiteral("image.gif"));
    formes.Verifie([&](const QString& chemin) {
        const QString source = sources.filePath(QFileInfo(chemin).fileName());
        WriteAll(source, kImage);
        TCopiesRessources copies;
        if (copies.Copie(source, chemin, true))
            return QString();
        // What to do is said with the reason, or the text is not the one.
        const QString message = copies.Message();
        return message.contains(QStringLiteral("puis enregistrez à nouveau")) ? message : QStringLiteral("?");
    });
}

// A copy that keeps what is there: a file of its own under the name is the
// copy an earlier save made; anything else is no copy, refused and gathered.
TEST(RessourcesEnregistrees, AFileOfItsOwnIsKeptAndAnythingElseUnderTheNameIsRefused)
{
    QTemporaryDir dossier;
    const QString autre = dossier.filePath(QStringLiteral("AUTRE.S001"));
    WriteAll(autre, "les individus d'une autre étude");
    const QString source = dossier.filePath(QStringLiteral("image.gif"));
    WriteAll(source, kImage);
    struct Cas
    {
        const char* nom;
        std::function<bool(const QString&)> fait;
        QString raison; // "" : kept, nothing said
    };
    const Cas cas[] = {
        {"a file of its own", [](const QString& c) { return WriteAll(c, "déjà là"), true; }, QString()},
        {"a link to another study's data file",
         [&](const QString& c) { return FaitLienSymbolique(autre, c); },
         QStringLiteral("lien symbolique vers ") + autre},
        {"a second name of that file", [&](const QString& c) { return FaitLienPhysique(autre, c); },
         QStringLiteral("lien physique")},
        {"a named pipe", [](const QString& c) { return FaitTube(c); }, QStringLiteral("tube nommé")},
        {"a folder", [](const QString& c) { return QDir().mkpath(c); }, QStringLiteral("dossier")},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString cible = dossier.filePath(QStringLiteral("cas%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(cible));
        const QString chemin = cible + QStringLiteral("/image.gif");
        ASSERT_TRUE(c.fait(chemin));
        const QString nature = NatureNom(chemin);
        const QByteArray avant = FormesHostiles::Contenu(chemin);
        TCopiesRessources copies;
        EXPECT_FALSE(copies.CopieDans(source, cible, false));
        if (c.raison.isEmpty()) {
            EXPECT_EQ(copies.NonCopiees(), QStringList());
        } else {
            ASSERT_EQ(copies.NonCopiees().size(), 1);
            EXPECT_TRUE(copies.NonCopiees()[0].contains(chemin)) << qPrintable(copies.NonCopiees()[0]);
            EXPECT_TRUE(copies.NonCopiees()[0].contains(c.raison)) << qPrintable(copies.NonCopiees()[0]);
        }
        EXPECT_EQ(NatureNom(chemin), nature);
        EXPECT_EQ(FormesHostiles::Contenu(chemin), avant);
        EXPECT_EQ(ReadAll(autre), QByteArray("les individus d'une autre étude"));
    }
    // Nothing to copy is no failure.
    TCopiesRessources copies;
    EXPECT_FALSE(copies.CopieDans(dossier.filePath(QStringLiteral("absent.gif")), dossier.path(), true));
    EXPECT_EQ(copies.Message(), QString());
}

// A picture an inserted page names, copied beside the generated pages:
// whatever stands under its name stops the generation, naming it and why.
TEST(RessourcesGenerees, APictureAnInsertedPageNamesThatCannotBeCopiedStopsTheGeneration)
{
    QTemporaryDir sources;
    FormesHostiles formes(QStringLiteral("photo.gif"));
    formes.Verifie([&](const QString& chemin) -> QString {
        const QString image = QFileInfo(chemin).fileName();
        WriteAll(sources.filePath(image), kImage);
        const QString page = sources.filePath(QStringLiteral("page.htm"));
        WriteAll(page, "<HTML><BODY><IMG SRC=\"" + image.toUtf8() + "\"></BODY></HTML>");
        TTagParserHTML parser;
        const QString dit =
            CeQuiEstDit([&] { ChargeFichierHTMLLocalise(parser, page, QFileInfo(chemin).absolutePath()); });
        return dit.isEmpty() || dit.contains(QStringLiteral("puis générez à nouveau")) ? dit
                                                                                       : QStringLiteral("?");
    });
}

class EnregistrementRessources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterElementsPage();
        QDir().mkpath(FDossier.filePath(QStringLiteral("sources")));
        // Larger than the small disk below: the document fits there, they do not.
        WriteAll(Source(QStringLiteral("texte.htm")), QByteArray(200 * 1024, 't'));
        WriteAll(Source(QStringLiteral("entete.gif")), QByteArray(200 * 1024, 'g'));
        WriteAll(Autre(), "les individus d'une autre étude");
    }
    QString Source(const QString& nom) const { return FDossier.filePath(QStringLiteral("sources/") + nom); }
    QString Autre() const { return FDossier.filePath(QStringLiteral("AUTRE.S001")); }

    // A document whose inserted text (kept when there) and page header
    // (replaced) are copied beside it when saved.
    static void Construit(TLDVNode& doc, const QString& texte, const QString& entete)
    {
        ConstruitPage(doc, "X");
        auto* insere = ElementA<TDVInsertTexte>(doc, 0);
        insere->UseFichTexte = true;
        insere->FichTexte = texte;
        doc.DocumentTemplate().SetEntete(entete);
    }

    QTemporaryDir FDossier;
};

// The document is saved (it is sound) but the save is not told as whole:
// one message names each file not copied and why and says what to do, and
// the document stays modified so that the designer saves again.
TEST_F(EnregistrementRessources, ASaveWhoseFilesAreNotAllCopiedIsToldNotWholeAndStaysModified)
{
    PetitDisque plein(128);
    struct Cas
    {
        const char* nom;
        QString dossier;
        std::function<bool(const QString&)> fait;
        QString raison;
    };
    const std::vector<Cas> cas = {
        {"a link to another study's data file", FDossier.filePath(QStringLiteral("lien")),
         [&](const QString& c) { return FaitLienSymbolique(Autre(), c); },
         QStringLiteral("lien symbolique vers ") + Autre()},
        {"a second name of that file", FDossier.filePath(QStringLiteral("second")),
         [&](const QString& c) { return FaitLienPhysique(Autre(), c); }, QStringLiteral("lien physique")},
        {"a named pipe", FDossier.filePath(QStringLiteral("tube")),
         [](const QString& c) { return FaitTube(c); }, QStringLiteral("tube nommé")},
        {"a folder", FDossier.filePath(QStringLiteral("dossier")),
         [](const QString& c) { return QDir().mkpath(c); }, QStringLiteral("dossier")},
        {"a full disk", plein.Chemin(QStringLiteral("etude")), [](const QString&) { return true; },
         QStringLiteral("Aucun espace disponible")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!plein.Pret() && c.dossier.startsWith(plein.Chemin(QString())))
            continue;
        ASSERT_TRUE(QDir().mkpath(c.dossier));
        QStringList noms;
        for (const char* nom : {"texte.htm", "entete.gif"}) {
            const QString chemin = c.dossier + QLatin1Char('/') + QString::fromLatin1(nom);
            ASSERT_TRUE(c.fait(chemin));
            noms << chemin;
        }
        const QStringList natures{NatureNom(noms[0]), NatureNom(noms[1])};
        TLDVNode doc;
        Construit(doc, Source(QStringLiteral("texte.htm")), Source(QStringLiteral("entete.gif")));
        QStringList dits;
        doc.OnErrorSave = [&dits](const QString& m, TObject*, quint32) { dits << m; };
        const QString document = c.dossier + QStringLiteral("/ETUDE.Dvs");

        EXPECT_FALSE(doc.SaveToFile(document, false, false));
        ASSERT_EQ(dits.size(), 1);
        for (const QString& attendu :
             {noms[0], noms[1], c.raison, QStringLiteral("Le document est enregistré"),
              QStringLiteral("libérez ces noms, ou de la place sur leur disque, puis enregistrez à nouveau")})
            EXPECT_TRUE(dits[0].contains(attendu)) << qPrintable(attendu) << "\n" << qPrintable(dits[0]);
        EXPECT_TRUE(doc.Modified());
        // The document itself is saved and opens.
        TLDVNode relu;
        EXPECT_TRUE(relu.LoadFromFile(document, false, true));
        EXPECT_EQ(NatureNom(noms[0]), natures[0]);
        EXPECT_EQ(NatureNom(noms[1]), natures[1]);
        EXPECT_EQ(ReadAll(Autre()), QByteArray("les individus d'une autre étude"));
        EXPECT_EQ(QDir(c.dossier).entryList({QStringLiteral("*.~new")}, QDir::AllEntries | QDir::Hidden),
                  QStringList());
    }
    if (!plein.Pret())
        GTEST_SKIP() << qPrintable(plein.Raison());
}

TEST_F(EnregistrementRessources, ASaveWithEveryFileCopiedIsWholeAndSaysNothing)
{
    const QString dossier = FDossier.filePath(QStringLiteral("etude"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    TLDVNode doc;
    Construit(doc, Source(QStringLiteral("texte.htm")), Source(QStringLiteral("entete.gif")));
    doc.SetModified(true);
    QStringList dits;
    doc.OnErrorSave = [&dits](const QString& m, TObject*, quint32) { dits << m; };
    EXPECT_TRUE(doc.SaveToFile(dossier + QStringLiteral("/ETUDE.Dvs"), false, false));
    EXPECT_EQ(dits, QStringList());
    EXPECT_FALSE(doc.Modified());
    for (const char* nom : {"texte.htm", "entete.gif"})
        EXPECT_EQ(ReadAll(dossier + QLatin1Char('/') + QString::fromLatin1(nom)),
                  ReadAll(Source(QString::fromLatin1(nom))));
}

} // namespace
