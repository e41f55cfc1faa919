// What a classic questionnaire holds beyond its questions' texts and
// answers (constants, help window lines, numeric display widths, question
// identifiers) goes into the survey document, through its file, and back
// into the classic file written from it.
#include "platform/scripteddialogs.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "survey/conversion/questionnairesessai.h"
#include "survey/document/tldvnode.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

namespace {

// Builds a distinct identifier for each question: n goes into both the first field and the last
// byte, so 1 gives D1 = 0x5A1E0001 and a final byte of 1. The bytes between are fixed but unlike
// one another, so fields swapped or cut short on the way would show in the comparison.
TGUID GuidEssai(quint32 n)
{
    TGUID g;
    g.D1 = 0x5A1E0000u + n;
    g.D2 = 0x1234;
    g.D3 = 0xABCD;
    g.D4 = {1, 2, 3, 4, 5, 6, 7, quint8(n)};
    return g;
}

std::unique_ptr<TvultarQuanti> QuantiEssai(const QString& titre, quint8 nbrCar, quint8 decimales)
{
    auto q = New<TvultarQuanti>();
    q->FTitre.Add(titre);
    q->Min = 0;
    q->max = 500;
    q->NbrCar = nbrCar;
    q->Decimal = decimales;
    // Called after the range, width and decimals are set, so that the format follows them; the
    // test compares Leformat after the round trip.
    q->MajFormat();
    return q;
}

// Writes a four-question source study whose settings take shapes easily lost: an indented help
// line, an empty line between two others, two different widths, an accented constant. Taille has
// no help lines, so an empty list has to come back empty as well.
void EcrireEtude(const QString& fichier, bool constantesDansP)
{
    std::vector<std::unique_ptr<TVultarQuestion>> questions;
    auto age = QuantiEssai(QStringLiteral("Age"), 3, 0);
    age->FenAide.Add(QStringLiteral("Votre âge"));
    age->FenAide.Add(QStringLiteral("  en années révolues"));
    questions.push_back(std::move(age));
    questions.push_back(QuantiEssai(QStringLiteral("Taille"), 7, 2));
    auto nom = TexteEssai(QStringLiteral("Nom"), 20);
    nom->FenAide.Add(QStringLiteral("Nom de famille"));
    questions.push_back(std::move(nom));
    auto sexe = QualiEssai(QStringLiteral("Sexe"), 1, {QStringLiteral("Homme"), QStringLiteral("Femme")});
    sexe->FenAide.Add(QStringLiteral("Une seule réponse"));
    sexe->FenAide.Add(QString());
    sexe->FenAide.Add(QStringLiteral("(voir la carte)"));
    questions.push_back(std::move(sexe));
    // Identifiers follow the position counted from 1, as GetQuestion counts, so the test can work
    // out the expected one from n alone.
    for (size_t i = 0; i < questions.size(); ++i)
        questions[i]->SetIdQuestion(GuidEssai(quint32(i + 1)));
    EcrireQuestionnaire(fichier, std::move(questions), [constantesDansP](TvultarParam& prm) {
        prm.SetStockeCSTInP(constantesDansP);
        // Cleared first so that the study holds exactly the two constants the test counts.
        prm.GetConstantes().Clear();
        prm.GetConstantes().Add(QStringLiteral("VILLE=Saint-Étienne"));
        prm.GetConstantes().Add(QStringLiteral("ANNEE=2026"));
    });
}

} // namespace

// Runs classic file to document, document to a second document, then back to a classic file, and
// compares the two classic files question by question. Both places for the constants are tried,
// each pass with its own folder and message log.
TEST(ReglagesClassiques, ConstantsHelpLinesWidthsAndIdentifiersSurviveTheDocument)
{
    RegistreClassesQuestionsDV();
    for (const bool constantesDansP : {true, false}) {
        SCOPED_TRACE(constantesDansP);
        ScriptedMessageBoxes boites;
        QTemporaryDir dir;
        // The output goes to a subfolder so that the classic file written there cannot replace the
        // source, which is read again for the comparison.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sortie")));
        const QString source = dir.filePath(QStringLiteral("quest.p"));
        EcrireEtude(source, constantesDansP);

        TLDVNode doc;
        ASSERT_TRUE(doc.LoadVultar(source));
        ASSERT_TRUE(doc.SaveToFile(dir.filePath(QStringLiteral("sortie/quest.fge")), false, false));
        // Another session opens the document alone and writes the classic
        // file.
        TLDVNode relu;
        ASSERT_TRUE(relu.LoadFromFile(dir.filePath(QStringLiteral("sortie/quest.fge")), false, true));
        ASSERT_TRUE(relu.SaveToFile(dir.filePath(QStringLiteral("sortie/quest.fge")), true, false));
        // The whole round trip must finish without showing a message.
        EXPECT_TRUE(boites.Log().isEmpty());

        auto avant = LireQuestionnaire(source);
        auto apres = LireQuestionnaire(dir.filePath(QStringLiteral("sortie/quest.P")));
        ASSERT_TRUE(apres->EstOuvert());
        EXPECT_EQ(apres->StockeCSTInP(), constantesDansP);
        EXPECT_EQ(apres->GetConstantes().ToQStringList(), avant->GetConstantes().ToQStringList());
        // Without this count, two empty lists would pass the comparison above.
        EXPECT_EQ(avant->GetConstantes().Count(), 2);
        // Stops here on a mismatch, because the loop uses the source's numbers to index both
        // questionnaires.
        ASSERT_EQ(apres->NBChamps(), avant->NBChamps());
        for (qint32 n = 1; n <= avant->NBChamps(); ++n) {
            TVultarQuestion* a = avant->GetQuestion(n);
            TVultarQuestion* b = apres->GetQuestion(n);
            SCOPED_TRACE(a->FTitre.Text().toStdString());
            // Without data the text question may become a wide text.
            if (dynamic_cast<TvultarTexte*>(a))
                EXPECT_NE(dynamic_cast<TvultarTexte*>(b), nullptr);
            else
                EXPECT_EQ(b->ClassName(), a->ClassName());
            EXPECT_EQ(b->FenAide.ToQStringList(), a->FenAide.ToQStringList());
            EXPECT_EQ(b->GetIdQuestion(), a->GetIdQuestion());
            // Checked against the computed value too, since two identifiers lost alike would still
            // equal each other.
            EXPECT_EQ(b->GetIdQuestion(), GuidEssai(quint32(n)));
            if (auto* qa = dynamic_cast<TvultarQuanti*>(a)) {
                auto* qb = dynamic_cast<TvultarQuanti*>(b);
                ASSERT_NE(qb, nullptr);
                EXPECT_EQ(qb->NbrCar, qa->NbrCar);
                EXPECT_EQ(qb->Decimal, qa->Decimal);
                EXPECT_EQ(qb->Leformat, qa->Leformat);
            }
        }
        // Literal widths of Age and Taille, so that a width misread the same way in both files is
        // still caught.
        EXPECT_EQ(dynamic_cast<TvultarQuanti*>(apres->GetQuestion(1))->NbrCar, 3);
        EXPECT_EQ(dynamic_cast<TvultarQuanti*>(apres->GetQuestion(2))->NbrCar, 7);
    }
}

// The settings sit behind the answer-bearing block: a reader that stops
// at the tags (as older programs do) loses nothing else, names this
// program does not use come back unchanged, and bytes that form no entry
// are kept as they are.
TEST(ReglagesClassiques, TheKeptTailOfTheAnswerBearingBlock)
{
    RegistreClassesQuestionsDV();
    TLDVNode doc;
    auto quanti = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Poids"));
    // Serialises one element by itself, so that two states can be compared byte for byte.
    const auto blocNu = [](TObjetDV& element) {
        TMemoryStream flux;
        element.SaveStream(flux);
        return flux.Data();
    };
    // Taken before any setting is made; it serves as the reference for the size check and for the
    // final comparison.
    const QByteArray sansReglages = blocNu(*quanti);
    quanti->SetNbrCar(5);
    quanti->SetFenAide({QStringLiteral(" Kilogrammes "), QString()});
    quanti->SetProprieteVultar(QByteArrayLiteral("Futur"), QByteArrayLiteral("\x01\x02\x03"));
    const QByteArray avecReglages = blocNu(*quanti);
    // Only the answer-bearing block grows, by the three entries.
    const qsizetype entrees = (1 + 6 + 4 + 1) + (1 + 7 + 4 + 4 + 4 + 26 + 4) + (1 + 5 + 4 + 3);
    // The sum is 12 + 50 + 13 = 75 bytes. The 6, 7 and 5 are the lengths of the names NbrCar,
    // FenAide and Futur, and 26 is the 13 characters of " Kilogrammes " at two bytes each.
    EXPECT_EQ(avecReglages.size(), sansReglages.size() + entrees);

    auto relu = CreateObjetDV<TDVQuanti>(&doc);
    TMemoryStream flux(avecReglages);
    relu->LoadStream(flux);
    EXPECT_EQ(relu->NbrCar(), 5);
    // The outer spaces and the empty last line must both survive.
    EXPECT_EQ(relu->FenAide(), (QStringList{QStringLiteral(" Kilogrammes "), QString()}));
    EXPECT_EQ(relu->ProprieteVultar(QByteArrayLiteral("Futur")), QByteArrayLiteral("\x01\x02\x03"));
    // Writing again what was read must give the same bytes, including the entry under a name the
    // program does not use.
    EXPECT_EQ(blocNu(*relu), avecReglages);

    // Copied with the element's own settings.
    auto copie = CreateObjetDV<TDVQuanti>(&doc);
    copie->CopySource(*relu, TTypeCopie::tcAll);
    EXPECT_EQ(copie->NbrCar(), 5);
    EXPECT_EQ(copie->ProprieteVultar(QByteArrayLiteral("Futur")), QByteArrayLiteral("\x01\x02\x03"));

    // Width 0 is the classic default: no entry.
    relu->SetNbrCar(0);
    relu->SetFenAide({});
    relu->SetProprieteVultar(QByteArrayLiteral("Futur"), QByteArray());
    // With the width at 0, no help lines and an empty value, all three entries must disappear,
    // giving back the bytes saved before any setting was made.
    EXPECT_EQ(blocNu(*relu), sansReglages);
}
