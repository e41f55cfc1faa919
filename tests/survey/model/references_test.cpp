// Question references in texts and element references held by lists, after
// a change of the document.
#include "fakedocumentdv.h"
#include "support/renumerotationessai.h"
#include "survey/model/majreferences.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tinfoobjetdv.h"

#include <gtest/gtest.h>

namespace {

// A notice of the kind asked; an insertion or a deletion carries the
// renumbering it made, every other kind none.
void Change(TInfoObjetDV& info, TTMajQuestionnaire kind, qint32 apartirDe, qint32 decalage,
            qint32 nbQuest = 20)
{
    // The notice does not own its renumbering: it outlives the notice.
    static TRenumerotationQuestions renumerotation;
    // One static object serves every call, so a later Change also alters what an earlier notice
    // still points to. Don't keep two notices with different renumberings in use at once.
    renumerotation = RenumerotationDecalee(apartirDe, decalage, nbQuest);
    info.SetTypeModif(kind);
    // Both kinds are set alike here. The re-resolution tests then change the original kind alone,
    // as that is the one their functions go by.
    info.SetTypeModifOriginal(kind);
    info.SetNbQuest(nbQuest);
    info.SetRenumerotation(kind == TTMajQuestionnaire::ttmInsert || kind == TTMajQuestionnaire::ttmDelete
                               ? &renumerotation
                               : nullptr);
}

} // namespace

TEST(MajReferences, PrefixedAndDelimitedReferencesMoveWithTheQuestions)
{
    using enum TTMajQuestionnaire;
    struct Cas
    {
        const char* texte;
        const char* prefixes;
        const char* debut; // null: prefixed references anywhere
        TTMajQuestionnaire kind;
        // The last number that stays, and what is added to the numbers above it.
        qint32 apartirDe, decalage;
        const char* attendu;
    };
    // A number moves when it is above apartirDe and not past the 20 questions. Q05 becomes Q6
    // because a moved number is written without its leading zero, while the unmoved Q03 keeps its
    // text. Prefixes match by case but need no word start, so FAQ5 moves and q5 does not. A number
    // too large for 32 bits is left as it stands. With the opening [REP and prefix L, [REPQ5] has
    // the wrong prefix and [JVSREPL5] the wrong opening.
    const Cas cas[] = {
        {"[Q5] [Q4] Q21", "Q", "[", ttmInsert, 4, 1, "[Q6] [Q4] Q21"},
        {"V12+S3", "VSvs", nullptr, ttmInsert, 4, 1, "V13+S3"},
        {"Q05 et Q03", "Q", nullptr, ttmInsert, 4, 1, "Q6 et Q03"},
        {"FAQ5 q5", "Q", nullptr, ttmInsert, 4, 1, "FAQ6 q5"},
        {"[Q5] [Q9]", "QVS", "[", ttmInsert, 8, 1, "[Q5] [Q10]"},
        {"Q1Q2", "Q", nullptr, ttmInsert, 0, 1, "Q2Q3"},
        {"Q7", "Q", nullptr, ttmDelete, 4, -1, "Q6"},
        // The deleted question is named by none.
        {"Q1 Q2", "Q", nullptr, ttmDelete, 0, -1, "Q0 Q1"},
        // Past the questions, a number names none: it stays.
        {"Q30", "Q", nullptr, ttmInsert, 4, 1, "Q30"},
        {"[Q5]", "Q", "[", ttmMove, 4, 1, "[Q5]"},
        {"Q99999999999", "Q", nullptr, ttmInsert, 4, 1, "Q99999999999"},
        // Groups are rewritten where they stand: no marker of the text is
        // turned into a delimiter, a nested group is not renumbered twice.
        {"Prix \u00A4$ [Q5]", "Q", "[", ttmInsert, 4, 1, "Prix \u00A4$ [Q6]"},
        {"[x[Q5] y]", "Q", "[", ttmInsert, 4, 1, "[x[Q6] y]"},
        {"[Q5", "Q", "[", ttmInsert, 4, 1, "[Q5"},
        {"[REPL5] [REPQ5] [JVSREPL5]", "L", "[REP", ttmInsert, 4, 1, "[REPL6] [REPQ5] [JVSREPL5]"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        TInfoObjetDV info(nullptr);
        Change(info, c.kind, c.apartirDe, c.decalage);
        // The texts hold characters beyond ASCII and are decoded as UTF-8; prefixes and delimiters
        // are plain ASCII.
        const QString texte = QString::fromUtf8(c.texte);
        const QString prefixes = QString::fromLatin1(c.prefixes);
        // A null debut picks the function that looks at the whole text; otherwise only groups from
        // debut to the closing bracket are searched.
        const QString resultat = c.debut ? MajReferencesDansTexte(QString::fromLatin1(c.debut),
                                                                  QStringLiteral("]"), texte, prefixes, info)
                                         : MajReferencesPrefixees(texte, info, prefixes);
        EXPECT_EQ(resultat, QString::fromUtf8(c.attendu));
    }
    TInfoObjetDV info(nullptr);
    Change(info, ttmInsert, 4, 1);
    // The bracket form has its delimiters built in: the same V5 moves inside the brackets and
    // stays outside.
    EXPECT_EQ(MajReferencesCrochets(QStringLiteral("[V5] V5"), info, QStringLiteral("V")),
              QStringLiteral("[V6] V5"));
}

TEST(MajReferences, OneNumberAndOneReferenceAtAPosition)
{
    using enum TTMajQuestionnaire;
    TInfoObjetDV info(nullptr);
    Change(info, ttmInsert, 4, 1);
    struct CasNumero
    {
        qint32 avant, attendu;
    };
    // With 20 questions and a change after 4, 20 is the last number that moves and 30 lies beyond
    // them. Numbers at or below 4, negative ones included, come back unchanged.
    for (const CasNumero& c : {CasNumero{5, 6}, {4, 4}, {20, 21}, {30, 30}, {1, 1}, {-3, -3}}) {
        SCOPED_TRACE(c.avant);
        // The function changes its argument in place, so it works on a copy of the constant case.
        qint32 n = c.avant;
        MajNumeroQuestion(n, info);
        EXPECT_EQ(n, c.attendu);
    }

    // The position (1-based) ends on the last digit of the new number.
    struct Cas
    {
        const char* texte;
        int position;
        const char* attendu;
        int positionApres;
    };
    // In Q9+1 the number starts at 2 and grows to two digits, so the position ends at 3. In Q05
    // two digits shrink to one and it stays at 2. An unreadably large number, or a position past
    // the end of the text, changes neither text nor position.
    const Cas cas[] = {
        {"Q9+1", 2, "Q10+1", 3}, {"Q05", 2, "Q6", 2},
        {"Q4", 2, "Q4", 2},      {"Q99999999999", 2, "Q99999999999", 2},
        {"abc", 9, "abc", 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        QString texte = QString::fromLatin1(c.texte);
        int position = c.position;
        MajNumeroReference(texte, position, info);
        EXPECT_EQ(texte, QString::fromLatin1(c.attendu));
        EXPECT_EQ(position, c.positionApres);
    }
}

TEST(MajReferences, NumbersAreCollectedWithoutChangingTheText)
{
    int position = 2;
    // Here the position ends just after the last digit, at the a, unlike MajNumeroReference, which
    // stops on the last digit.
    EXPECT_EQ(LitNombreEnPosition(QStringLiteral("Q12a"), position), 12);
    EXPECT_EQ(position, 4);
    position = 1;
    // Position 1 is the letter Q: where no digit stands, the result is -1 and the position does
    // not advance. A caller that loops has to advance by itself.
    EXPECT_EQ(LitNombreEnPosition(QStringLiteral("Q12a"), position), -1);
    EXPECT_EQ(position, 1);
    position = 9;
    EXPECT_EQ(LitNombreEnPosition(QStringLiteral("Q12a"), position), -1);
    EXPECT_EQ(position, 9);
    position = 2;
    // The value does not fit, hence -1, but the 11 digits are still passed over: 2 + 11 = 13. The
    // position thus tells this case from the one with no digit.
    EXPECT_EQ(LitNombreEnPosition(QStringLiteral("Q99999999999"), position), -1);
    EXPECT_EQ(position, 13);

    using Liste = QList<qint32>;
    EXPECT_EQ(GetReferencesPrefixees(QStringLiteral("Q1Q2"), QStringLiteral("Q")), (Liste{1, 2}));
    // Numbers come in text order and repeats are kept. Q is not among the prefixes, and v03 gives
    // 3.
    EXPECT_EQ(GetReferencesPrefixees(QStringLiteral("V3+v03*S3-Q4 q5"), QStringLiteral("VSv")),
              (Liste{3, 3, 3}));
    // A prefix with no digits and a number that is too large are skipped, and the search goes on
    // to Q7.
    EXPECT_EQ(GetReferencesPrefixees(QStringLiteral("Q Q99999999999 Q7"), QStringLiteral("Q")), (Liste{7}));
    // Inside one group several references are read. Q1 and Q4 are outside brackets, and the last
    // group is never closed, so 6 is not collected.
    EXPECT_EQ(GetReferencesCrochets(QStringLiteral("Q1 [Q2 V3] Q4 [S5] [Q6"), QStringLiteral("QVS")),
              (Liste{2, 3, 5}));
    EXPECT_EQ(GetReferencesDelimitees(QStringLiteral("[REP"), QStringLiteral("]"),
                                      QStringLiteral("[REPL5] [L6] [REPQ7] [JVSREPL9] [REPL8]"),
                                      QStringLiteral("L")),
              (Liste{5, 8}));
    EXPECT_TRUE(GetReferencesCrochets(QStringLiteral("Q1 Q2"), QStringLiteral("Q")).isEmpty());

    // The same references named otherwise, the rest of the text kept.
    const auto nom = [](qint32 n) { return QStringLiteral("{%1}").arg(n); };
    // Only the digits are replaced and the prefix keeps its case. The callback receives the value
    // 3 for v03, so the leading zero is lost.
    EXPECT_EQ(NommeReferencesPrefixees(QStringLiteral("V3+v03*S12-Q4 q5"), QStringLiteral("VSv"), nom),
              QStringLiteral("V{3}+v{3}*S{12}-Q4 q5"));
    // What can't be read as a number never reaches the callback and keeps its text.
    EXPECT_EQ(NommeReferencesPrefixees(QStringLiteral("V99999999999+V1 V"), QStringLiteral("V"), nom),
              QStringLiteral("V99999999999+V{1} V"));
}

TEST(ReResolution, NumbersAndIndexesAfterAChange)
{
    using enum TTMajQuestionnaire;
    TInfoObjetDV info(nullptr);
    // Takes out questions 3 to 5, so the first one after them, 6, becomes 3.
    Change(info, ttmDelete, 2, -3);
    EXPECT_EQ(DecaleNoQuestion(3, info), 0); // deleted: names none
    EXPECT_EQ(DecaleNoQuestion(6, info), 3);
    EXPECT_EQ(DecaleNoQuestion(2, info), 2); // not above the change
    // Without a renumbering no number moves, whatever the kind.
    info.SetRenumerotation(nullptr);
    EXPECT_EQ(DecaleNoQuestion(6, info), 6);

    // Indexes above 4 drop by 4; index 4 itself stays.
    info.SetModAbsoluteIndex(4);
    info.SetModifNbDecAbsoluteIndex(-4);
    struct Cas
    {
        TTMajQuestionnaire kind;
        qint32 index, attendu;
    };
    // Deletions, added pages and unregistered children shift the index, for example 9 - 4 = 5. A
    // load, a move or a change of label leaves it at 9, although the same shift is set in the
    // notice.
    const Cas cas[] = {
        {ttmDelete, 4, 4}, {ttmDelete, 9, 5},  {ttmDelete, 7, 3},
        {ttmDelete, 5, 1}, {ttmAddPage, 9, 5}, {ttmUnregisterChilds, 9, 5},
        {ttmLoad, 9, 9},   {ttmMove, 9, 9},    {ttmModifLibelle, 9, 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.index);
        // TypeModif stays at ttmDelete throughout, so the differing results show that the original
        // kind decides.
        info.SetTypeModifOriginal(c.kind);
        EXPECT_EQ(DecaleIndexAbsolu(c.index, info), c.attendu);
    }
    info.SetTypeModifOriginal(ttmDelete);
    info.SetModifNbDecAbsoluteIndex(-8);
    // 6 - 8 would give -2, so the index is left alone.
    EXPECT_EQ(DecaleIndexAbsolu(6, info), 6); // would become negative
}

TEST(ReResolution, ReferencesToElementsFollowTheKindOfChange)
{
    // These tests have no fixture, so the classes are registered here, before the first element is
    // made.
    RegisterSurveyModelClasses();
    using enum TTMajQuestionnaire;
    TFauxDocumentDV document;
    // The order of the two calls matters: the first element gets index 0 and the second index 1,
    // which the checks below rely on.
    TObjetDV* a = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    TObjetDV* b = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    TInfoObjetDV info(&document);

    // Without a sender the stored index moves; with one, only a reference to
    // the sender changes (to -1).
    info.SetTypeModifOriginal(ttmInsert);
    info.SetModAbsoluteIndex(0);
    info.SetModifNbDecAbsoluteIndex(2);
    // No sender is set yet, so the stored index 1, being above 0, moves by 2.
    EXPECT_EQ(MajIndexReference(1, b, info), 3);
    info.SetSenderObjDV(b);
    EXPECT_EQ(MajIndexReference(1, b, info), -1);
    EXPECT_EQ(MajIndexReference(0, a, info), 0);

    qint32 index = 1;
    // The result is the reference to keep, and the index goes in by reference. It is set to -1
    // together with the null result, so that the two never disagree; for an element that is not
    // the sender both are left alone.
    EXPECT_EQ(EffaceReferenceEtIndex(index, a, info), a);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(EffaceReferenceEtIndex(index, b, info), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(EffaceReferenceObjet(b, info), nullptr);
    EXPECT_EQ(EffaceReferenceObjet(a, info), a);

    EXPECT_EQ(ResoudIndexApresChargement(1, info), b);
    // Index 2 is one past the last element. It gives null, as the negative index does.
    EXPECT_EQ(ResoudIndexApresChargement(2, info), nullptr);
    EXPECT_EQ(ResoudIndexApresChargement(-1, info), nullptr);

    // Remplace hands the old element back to the caller. It has to stay alive here, because the
    // notice names it as sender and the cases below compare its address.
    std::unique_ptr<TObjetDV> ancien = document.Remplace(1, CreateObjetDV<TObjetDV>(&document));
    info.SetSenderObjDV(ancien.get());
    // A reference to the replaced element is swapped for the one now at its place; a reference to
    // another element is untouched.
    EXPECT_EQ(RemplaceReferenceObjet(ancien.get(), info), document.GetObjetDV(1));
    EXPECT_EQ(RemplaceReferenceObjet(a, info), a);

    // The dispatch by kind.
    struct Cas
    {
        TTMajQuestionnaire kind;
        TObjetDV* depart;
        qint32 index;
        TObjetDV* attendu;
        bool traite;
    };
    // The sender is still the replaced element. Deletions clear a reference to it, a change of
    // type follows its successor, and a load ignores the null start and looks up index 0. An
    // insertion is not handled: the result is false and the reference stays, even though it names
    // the sender.
    const Cas cas[] = {
        {ttmDelete, ancien.get(), 1, nullptr, true},
        {ttmDeletePage, ancien.get(), 1, nullptr, true},
        {ttmChangeType, ancien.get(), 1, document.GetObjetDV(1), true},
        {ttmLoad, nullptr, 0, a, true},
        {ttmInsert, ancien.get(), 0, ancien.get(), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        info.SetTypeModifOriginal(c.kind);
        // The reference is rewritten in place, so each case starts from a copy.
        TObjetDV* ref = c.depart;
        EXPECT_EQ(MajReferenceObjet(ref, c.index, info), c.traite);
        EXPECT_EQ(ref, c.attendu);
    }
}

TEST(ReResolution, TheNoticeCopiesEverythingButItsDocument)
{
    TFauxDocumentDV document;
    TFauxDocumentDV autre;
    TInfoObjetDV source(&document);
    Change(source, TTMajQuestionnaire::ttmInsert, 3, 2);
    source.SetModAbsoluteIndex(5);
    source.SetFichier(QStringLiteral("enq.fge"));
    source.ListPages().Add(1, 0, 4);
    // Only the number of entries is compared later, so a null entry is enough.
    source.ElementsPageBreak().append(nullptr);
    TInfoObjetDV copie(&autre);
    copie.Assign(source);
    EXPECT_EQ(copie.LNodeGen(), &autre);
    // The same address is expected: the copy shares the renumbering instead of duplicating it, so
    // the renumbering must outlive both notices.
    EXPECT_EQ(copie.Renumerotation(), source.Renumerotation());
    // Without this check, two null pointers would satisfy the comparison above.
    EXPECT_NE(copie.Renumerotation(), nullptr);
    EXPECT_EQ(copie.ModAbsoluteIndex(), 5);
    EXPECT_EQ(copie.TypeModif(), TTMajQuestionnaire::ttmInsert);
    EXPECT_EQ(copie.Fichier(), QStringLiteral("enq.fge"));
    EXPECT_EQ(copie.ListPages().Count(), 1);
    EXPECT_EQ(copie.ElementsPageBreak().size(), 1);
}
