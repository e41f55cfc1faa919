// The structure checks before a save: each message on its fixture, the
// pairs that pass, and the alignment of a table of choice questions, whose
// notices keep every stored index on its element.
#include "documentessai.h"
#include "survey/document/ressourcesdocument.h"
#include "survey/document/toptiondoc.h"

#include <gtest/gtest.h>

namespace {

// These elements add nothing to TObjetDV but their class name, which is what Compose uses to
// create them and is enough for the structure checks exercised here.
#define ELEMENT_VERIF(Nom)                                                                                   \
    class Nom : public TObjetDV                                                                              \
    {                                                                                                        \
    public:                                                                                                  \
        DECLARE_CLASS_NAME(Nom, TObjetDV)                                                                    \
        using TObjetDV::TObjetDV;                                                                            \
    };

ELEMENT_VERIF(TDVDebTabImage)
ELEMENT_VERIF(TDVFinTabImage)
ELEMENT_VERIF(TDVDebSection)
ELEMENT_VERIF(TDVFinSection)
ELEMENT_VERIF(TDVMasqueZone)
ELEMENT_VERIF(TDVFinMasqueZone)
ELEMENT_VERIF(TDVImage)

class VerifDocument : public ::testing::Test
{
protected:
    // Compose creates elements from a class name, so each class has to be registered before a test
    // body runs.
    void SetUp() override
    {
        RegisterElementsEssai();
        RegisterObjetDV<TDVDebTabImage>();
        RegisterObjetDV<TDVFinTabImage>();
        RegisterObjetDV<TDVDebSection>();
        RegisterObjetDV<TDVFinSection>();
        RegisterObjetDV<TDVMasqueZone>();
        RegisterObjetDV<TDVFinMasqueZone>();
        RegisterObjetDV<TDVImage>();
    }

    // The words of `Construit` and: I( )I image table, S[ ]S section,
    // M( )M masked zone, G an image, V a question without label.
    static void Compose(TLDVNode& doc, const char* motif)
    {
        // A new word for a motif needs a row here and, if its class is new, a registration in
        // SetUp. Keys are compared whole, so "I(" and ")I" cannot be confused.
        static const QList<std::pair<QString, QString>> classes = {
            {QStringLiteral("I("), QStringLiteral("TDVDebTabImage")},
            {QStringLiteral(")I"), QStringLiteral("TDVFinTabImage")},
            {QStringLiteral("S["), QStringLiteral("TDVDebSection")},
            {QStringLiteral("]S"), QStringLiteral("TDVFinSection")},
            {QStringLiteral("M("), QStringLiteral("TDVMasqueZone")},
            {QStringLiteral(")M"), QStringLiteral("TDVFinMasqueZone")},
            {QStringLiteral("G"), QStringLiteral("TDVImage")},
        };
        // Words are separated by spaces and each adds one element, so a word's position in the
        // motif is its index in the document, counted from 0.
        for (const QString& mot : QString::fromLatin1(motif).split(u' ', Qt::SkipEmptyParts)) {
            std::unique_ptr<TObjetDV> element;
            for (const auto& [cle, classe] : classes)
                if (cle == mot)
                    element = CreeElement(doc, classe, mot);
            if (mot == QStringLiteral("V"))
                element = CreeElement(doc, QStringLiteral("TQuestionEssai"));
            // Words found neither in the table nor as V, such as Q, P, X or T(, are left to
            // CreeMot.
            if (!element)
                element = CreeMot(doc, mot);
            doc.AddObjetDV(std::move(element));
        }
        // A closing element is added after the motif, so a motif of three words gives four
        // elements. The expected numbers for a missing end count on it.
        doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVQuali")));
        doc.Maj();
    }

    // Item is the index handed to the handler; the message often repeats it in its text, but not
    // in each case.
    struct Erreur
    {
        QString Message;
        int Item = -1;
    };
    // Returns what the handler was told, in order, and puts the check's own verdict in resultat,
    // so that a test can compare the two.
    static std::vector<Erreur> Verifie(TLDVNode& doc, bool& resultat)
    {
        std::vector<Erreur> erreurs;
        doc.OnErrorItem = [&erreurs](const QString& m, int i, TObject*) { erreurs.push_back({m, i}); };
        resultat = doc.VerifQuestionnaire();
        return erreurs;
    }
};

TEST_F(VerifDocument, EachFaultIsReportedOnceWithItsMessage)
{
    struct Cas
    {
        const char* motif;
        QString message;
        int item;
    };
    // The item is the index of the faulty element. When an end is missing at the end of the
    // document, the item is the last index while the message carries the element count: "T( Q Q"
    // makes four elements, giving 4 in the message and 3 as the item. When a second opening comes
    // too early, as in "I( G I( G )I", both are the index of that opening, 2.
    const Cas cas[] = {
        {"Q V Q", SLibelleQuestionVide, 1},
        {"T( Q Q T( Q Q )T", SManqueFinTableau.arg(3), 3},
        {"Q )T", SManqueDebutTableau.arg(1), 1},
        {"T( Q Q", SManqueFinTableau.arg(4), 3},
        {"I( G I( G )I", SManqueFinTabImage.arg(2), 2},
        {"G )I", SManqueDebutTabImage.arg(1), 1},
        {"I( G", SManqueFinTabImage.arg(3), 2},
        {"S[ Q", SManqueFinSection.arg(3), 2},
        {"M( Q M( )M", SManqueFinMasquage.arg(2), 2},
        {"Q )M", SManqueDebutMasquage.arg(1), 1},
        {"M( Q", SManqueFinMasquage.arg(3), 2},
        {"T( )T", SFinSurDebutTableau.arg(1), 1},
        {"T( Q )T", SFinSurDebutTableau.arg(2), 2},
        {"S[ Q ]S", SFinSurDebutTableau.arg(2), 2},
        {"I( G Q G )I", SImageNonTrouvee, 2},
        {"I( G P G )I", SSautDansTableauSection, 2},
        {"S[ Q P Q ]S", SSautDansTableauSection, 2},
        {"M( Q P Q )M", SSautDansMasquage, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.motif);
        TLDVNode doc;
        Compose(doc, c.motif);
        bool resultat = true;
        const std::vector<Erreur> erreurs = Verifie(doc, resultat);
        EXPECT_FALSE(resultat);
        // Exactly one report is required, so a fault must not set off further messages; the
        // assertion also guards the access to erreurs[0].
        ASSERT_EQ(erreurs.size(), 1u);
        EXPECT_EQ(erreurs[0].Message, c.message);
        EXPECT_EQ(erreurs[0].Item, c.item);
    }
}

TEST_F(VerifDocument, SoundStructuresPass)
{
    // These are the near neighbours of the faults above: an empty masked zone passes although an
    // empty table does not, and P is accepted once the table is closed.
    for (const char* motif :
         {"Q Q", "T( Q Q )T", "I( G G )I", "S[ Q Q ]S", "M( Q )M", "M( )M Q", "T( Q X Q )T P Q"}) {
        SCOPED_TRACE(motif);
        TLDVNode doc;
        Compose(doc, motif);
        bool resultat = false;
        EXPECT_TRUE(Verifie(doc, resultat).empty());
        EXPECT_TRUE(resultat);
    }
    // The closing element has no label and is not checked for one.
    TLDVNode doc;
    Compose(doc, "Q");
    EXPECT_TRUE(doc.GetObjetDV(doc.Count() - 1)->GetLibelle().isEmpty());
    EXPECT_TRUE(doc.VerifQuestionnaire());
}

TEST_F(VerifDocument, ShortTablesPassWhenTheirCheckIsOff)
{
    TLDVNode doc;
    Compose(doc, "T( Q )T");
    // With the check on, this same motif is refused with SFinSurDebutTableau, because the table
    // holds a single question.
    doc.ProprieteVerifQuestionnaire().VerifContTableauQuestion = false;
    EXPECT_TRUE(doc.VerifQuestionnaire());
}

TEST_F(VerifDocument, LinkedTablesMustShowAsManyElements)
{
    TLDVNode doc;
    Compose(doc, "T( Q Q )T T( Q Q )T T( Q )T");
    // The tables open at 0, 4 and 8: the first two take four elements each, two questions between
    // an opening and an end.
    auto* premier = dynamic_cast<TDVDebTableau*>(doc.GetObjetDV(0));
    auto* second = dynamic_cast<TDVDebTableau*>(doc.GetObjetDV(4));
    auto* troisieme = dynamic_cast<TDVDebTableau*>(doc.GetObjetDV(8));
    // The tables form a chain, 0 to 4 to 8, and the last two are also marked as linked to the one
    // before.
    premier->FLierAvec = second;
    second->FLierAvec = troisieme;
    second->FLieAvecLeTabPrec = troisieme->FLieAvecLeTabPrec = true;
    premier->FVisibles = {doc.GetObjetDV(1), doc.GetObjetDV(2)};
    second->FVisibles = {doc.GetObjetDV(5), doc.GetObjetDV(6)};
    troisieme->FVisibles = {doc.GetObjetDV(9)};
    // The third table has only one question and would be refused for that alone; turning this
    // check off leaves the link as the sole fault.
    doc.ProprieteVerifQuestionnaire().VerifContTableauQuestion = false;
    bool resultat = true;
    const std::vector<Erreur> erreurs = Verifie(doc, resultat);
    EXPECT_FALSE(resultat);
    ASSERT_EQ(erreurs.size(), 1u);
    // The first two tables show two elements each and the third shows one, so the report names the
    // third table's opening, at 8.
    EXPECT_EQ(erreurs[0].Message, STableauLieDifferent.arg(8));
    EXPECT_EQ(doc.ErreurOnItem, 8);

    // Adding the same element a second time is enough to pass: the number of visible entries
    // counts, not whether they differ.
    troisieme->FVisibles.append(doc.GetObjetDV(9));
    EXPECT_TRUE(doc.VerifQuestionnaire());
}

// Three choice questions of 3, 2 and 3 answers: the second one takes the
// first one's answers, the third keeps its own; a reference held after the
// table still names its element and question numbers stay.
TEST_F(VerifDocument, TableOfChoiceQuestionsAlignsOnItsFirstQuestion)
{
    // Answers are elements too and take an index. The table opens at 0, A is at 1 with answers 2
    // to 4, B at 5 with 6 and 7, C at 8 with 9 to 11, the end is at 12, D at 13 and the reference
    // element at 14.
    TLDVNode doc;
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVDebTableau")));
    doc.AddObjetDV(CreeQuali(doc, 3, QStringLiteral("A")));
    doc.AddObjetDV(CreeQuali(doc, 2, QStringLiteral("B")));
    doc.AddObjetDV(CreeQuali(doc, 3, QStringLiteral("C")));
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVFinTableau")));
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TQuestionEssai"), QStringLiteral("D")));
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVRefEssai"), QStringLiteral("R")));
    doc.AddObjetDV(CreeElement(doc, QStringLiteral("TDVQuali")));
    doc.Maj();
    // The alignment depends on this option, so the test stops here if it is not on by default.
    ASSERT_TRUE(doc.OptionDoc().IsVerifTableauDeQuali);
    TObjetDV* b = doc.GetObjetDV(5);
    TObjetDV* c = doc.GetObjetDV(8);
    TObjetDV* d = doc.GetObjetDV(13);
    auto* ref = dynamic_cast<TDVRefEssai*>(doc.GetObjetDV(14));
    ASSERT_NE(ref, nullptr);
    // The order of these calls fixes the slots checked below: D is in FReferences[0] and C in
    // FReferences[1].
    ref->Designe(d);
    ref->Designe(c);
    // Question numbers are noted before the check, because the alignment moves indexes but must
    // leave these as they are.
    const qint32 noB = b->NoVulQuestion(), noC = c->NoVulQuestion(), noD = d->NoVulQuestion();
    const QString reponseC = c->Fils(1)->FieldName();

    // This check also changes the document: B receives a third answer, so the elements after B's
    // answers move up by one.
    EXPECT_TRUE(doc.VerifQuestionnaire());
    ASSERT_EQ(b->Count(), 3);
    EXPECT_EQ(b->Fils(2)->FieldName(), QStringLiteral("AC"));
    EXPECT_EQ(c->Fils(1)->FieldName(), reponseC);
    // Index 8 was C before the check and is now B's added answer. C therefore moves to 9 and D
    // from 13 to 14.
    EXPECT_EQ(doc.GetObjetDV(8), b->Fils(2));
    // The stored indexes are read from the elements, which the walk
    // renumbered.
    EXPECT_EQ(ref->FReferences[0].Element, d);
    EXPECT_EQ(d->AbsoluteIndex(), 14);
    EXPECT_EQ(doc.IndexOfDVObjet(d), 14);
    EXPECT_EQ(ref->FReferences[1].Element, c);
    EXPECT_EQ(c->AbsoluteIndex(), 9);
    EXPECT_EQ(doc.IndexOfDVObjet(c), 9);
    EXPECT_EQ(b->NoVulQuestion(), noB);
    EXPECT_EQ(c->NoVulQuestion(), noC);
    EXPECT_EQ(d->NoVulQuestion(), noD);
    EXPECT_TRUE(doc.Modified());
}

} // namespace
