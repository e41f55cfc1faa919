/*
 * Builds small quota lists in memory and checks the text they give, byte for byte, and the `.qdq`
 * file that carries it. `ContenuFichierQuotas` is tried first on bare lists without touching the
 * disk, then `SauveFichierQuotas` on a document, then `SaveToFile`, which writes the same file as
 * part of a save. `Groupe` and `Combinaison` fill the lists for the tests. The name of the quota
 * file comes from the document's own name, so a document must have its name set before
 * `SauveFichierQuotas` is called.
 */
#include <gtest/gtest.h>

#include "documentessai.h"
#include "platform/exception.h"
#include "support/golden.h"
#include "survey/document/fichierquotas.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tlescouples.h"
#include "survey/document/tlistequota.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Paires = std::initializer_list<std::pair<qint32, qint32>>;

// The reference is taken before the pointer is moved into the list, since `groupe` no longer holds
// anything afterwards. It stays usable only as long as the list keeps the group.
TGroupeQuota& Groupe(TListeQuota& liste, const QString& titre)
{
    auto groupe = New<TGroupeQuota>();
    groupe->Titre = titre;
    TGroupeQuota& g = *groupe;
    liste.Add(std::move(groupe));
    return g;
}

// Pairs are added in the order given, and that order shows in the line written. An empty `paires`
// is valid and gives a combination with a quantity alone.
void Combinaison(TGroupeQuota& groupe, Paires paires, qint32 quantite)
{
    auto combinaison = New<TCombinaison>();
    combinaison->Quantite = quantite;
    for (const auto& [q, r] : paires) {
        auto couple = New<TLesCouples>();
        couple->Question = q;
        couple->Reponse = r;
        combinaison->Add(std::move(couple));
    }
    groupe.LesCombinaisons().Add(std::move(combinaison));
}

TEST(FichierQuotas, Bytes)
{
    struct Cas
    {
        const char* nom;
        std::function<void(TListeQuota&)> remplit;
        QByteArray attendu;
    };
    // A group gives its title on a line, then one line per combination: `Q3R1` and the byte A4 for
    // each pair, then the quantity. Literals are cut after `\xA4` when a digit follows, because a
    // hex escape takes in every hex digit after it: `\xA440` would be one escape. No cut is needed
    // before `-3` or in `\xE9gion`, as `-` and `g` are not hex digits.
    const Cas cas[] = {
        {"no quota", [](TListeQuota&) {}, QByteArray()},
        {"one group",
         [](TListeQuota& l) {
             TGroupeQuota& g = Groupe(l, QStringLiteral("Ville"));
             Combinaison(g, {{3, 1}, {5, 2}}, 40);
             Combinaison(g, {{3, 2}, {5, 2}}, 60);
         },
         QByteArray("Ville\r\nQ3R1\xA4Q5R2\xA4"
                    "40\r\nQ3R2\xA4Q5R2\xA4"
                    "60\r\n")},
        {"pairless combination, combinationless group, negatives",
         [](TListeQuota& l) {
             Combinaison(Groupe(l, QStringLiteral("A")), {}, 7);
             // An empty title still takes its line, hence the lone CR LF between the groups A and
             // B.
             Groupe(l, QString());
             Combinaison(Groupe(l, QStringLiteral("B")), {{-1, -1}}, -3);
         },
         QByteArray("A\r\n7\r\n\r\nB\r\nQ-1R-1\xA4-3\r\n")},
        {"accented title", [](TListeQuota& l) { Groupe(l, QStringLiteral("Région")); },
         QByteArray("R\xE9gion\r\n")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto liste = New<TListeQuota>();
        c.remplit(*liste);
        // The comparison is on raw bytes: the é of the last case must come out as the single byte
        // E9, where UTF-8 would give two.
        EXPECT_TRUE(BytesEqual(c.attendu, ContenuFichierQuotas(*liste)));
    }
}

TEST(FichierQuotas, WrittenBesideTheDocument)
{
    RegisterElementsEssai();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    TLDVNode doc;
    // Only the extension changes: `quest.dvs` leads to `quest.qdq` in the same folder.
    doc.SetFichier(dossier.filePath(QStringLiteral("quest.dvs")));
    Combinaison(Groupe(doc.ListeQuota(), QStringLiteral("Ville")), {{3, 1}}, 40);
    SauveFichierQuotas(doc);
    QFile fichier(dossier.filePath(QStringLiteral("quest.qdq")));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), QByteArray("Ville\r\nQ3R1\xA4"
                                            "40\r\n"));
    fichier.close();

    // A place that cannot take the file: the failure reaches the caller.
    ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("bloque.qdq")));
    doc.SetFichier(dossier.filePath(QStringLiteral("bloque.dvs")));
    EXPECT_THROW(SauveFichierQuotas(doc), Exception);
    // The parent folder `absent` does not exist, and the save is expected to fail rather than
    // create it.
    doc.SetFichier(dossier.filePath(QStringLiteral("absent/quest.dvs")));
    EXPECT_THROW(SauveFichierQuotas(doc), Exception);
    // A link under its name is not written through: the failure names it,
    // and the file it leads to stays as it was.
    QFile::copy(dossier.filePath(QStringLiteral("quest.qdq")), dossier.filePath(QStringLiteral("autre.S01")));
    ASSERT_TRUE(QFile::link(QStringLiteral("autre.S01"), dossier.filePath(QStringLiteral("lien.qdq"))));
    doc.SetFichier(dossier.filePath(QStringLiteral("lien.dvs")));
    // A try block is used in place of `EXPECT_THROW` because the message is checked too: it must
    // name both the link and the target as stored in it.
    try {
        SauveFichierQuotas(doc);
        ADD_FAILURE() << "written through the link";
    } catch (const Exception& e) {
        EXPECT_TRUE(
            e.Message().contains(QStringLiteral("lien.qdq : c'est un lien symbolique vers autre.S01")))
            << e.Message().toStdString();
    }
    QFile autre(dossier.filePath(QStringLiteral("autre.S01")));
    ASSERT_TRUE(autre.open(QIODevice::ReadOnly));
    EXPECT_EQ(autre.readAll(), QByteArray("Ville\r\nQ3R1\xA4"
                                          "40\r\n"));
}

} // namespace

namespace {

// Saving with the classic questionnaire writes the quota file; a quota file
// that cannot be written makes the save fail loudly, after the document.
TEST(FichierQuotas, SavedWithTheClassicQuestionnaire)
{
    RegisterElementsEssai();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    TLDVNode doc;
    Construit(doc, "Q");
    Combinaison(Groupe(doc.ListeQuota(), QStringLiteral("Ville")), {{3, 1}}, 40);
    int apres = 0;
    doc.OnAfterSave = [&apres](TObject*) { ++apres; };

    ASSERT_TRUE(doc.SaveToFile(dossier.filePath(QStringLiteral("quest.dvs")), true, false, dossier.path()));
    QFile quotas(dossier.filePath(QStringLiteral("quest.qdq")));
    ASSERT_TRUE(quotas.open(QIODevice::ReadOnly));
    EXPECT_EQ(quotas.readAll(), QByteArray("Ville\r\nQ3R1\xA4"
                                           "40\r\n"));
    // With false as second argument the document is saved without its quota file.
    ASSERT_TRUE(doc.SaveToFile(dossier.filePath(QStringLiteral("sans.dvs")), false, false, dossier.path()));
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("sans.qdq"))));

    ASSERT_TRUE(QDir(dossier.path()).mkpath(QStringLiteral("bloque.qdq")));
    EXPECT_THROW(doc.SaveToFile(dossier.filePath(QStringLiteral("bloque.dvs")), true, false, dossier.path()),
                 Exception);
    EXPECT_TRUE(QFile::exists(dossier.filePath(QStringLiteral("bloque.dvs"))));
    // The exception must not leave the document marked as being saved.
    EXPECT_FALSE(doc.EnSauvegarde());
    // One call for each of the three saves, the one that threw included.
    EXPECT_EQ(apres, 3);
}

} // namespace
