// The answer and score record sheets: their blocks, the built-in table with
// its value editing, the templates they fill, and what both do alike to
// their fields (copy, renumbering, moving the template).
#include "blocspage.h"
#include "support/golden.h"
#include "support/renumerotationessai.h"
#include "survey/elements/tdvtrifiche.h"
#include "survey/elements/tdvtrifichescore.h"
#include "survey/model/tinfoobjetdv.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Checks the two kinds of record sheet by comparing their stored blocks, their generated page
// bodies and their fields after a copy. The fixture registers the page classes and keeps a
// temporary folder where tests write small HTML templates. A typical test lists question numbers
// in LQuest, points the sheet to a template, generates it into fresh pages and compares the
// remaining text with the expected one. The sheet must have its questions and template before
// generation, as both decide what is written.
class FichesTri : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }
    QTemporaryDir dossier;

    QString Modele(const char* nom, const QByteArray& corps)
    {
        const QString chemin = dossier.filePath(QLatin1String(nom));
        // The file is closed when f goes out of scope on return, so the template is complete on
        // disk before a caller uses the path.
        QFile f(chemin);
        f.open(QIODevice::WriteOnly);
        f.write("<html><head></head><body>" + corps + "</body></html>");
        return chemin;
    }
};

// The text items of the filled body, without the tags, joined by "|".
QString Textes(const TStringList& corps)
{
    // Only an item whose first character is an opening angle bracket counts as a tag. Blank items
    // are dropped, so a token replaced by nothing leaves no empty place between the bars.
    QStringList textes;
    for (int i = 0; i < corps.Count(); ++i)
        if (!corps[i].startsWith(u'<') && !corps[i].trimmed().isEmpty())
            textes.append(corps[i].trimmed());
    return textes.join(u'|');
}

} // namespace

TEST_F(FichesTri, BlocksAndBack)
{
    TLDVNode doc;
    auto fiche = CreeElementPage(doc, QStringLiteral("TDVTriFiche"));
    const QByteArray attendu = Hex("00000000 02000000 00000000 01000000 00 00000000 00");
    EXPECT_TRUE(BytesEqual(attendu, BlocPropre(*fiche)));
    auto* f = dynamic_cast<TDVTriFiche*>(fiche.get());
    f->LQuest.Add(3);
    f->LQuest.Add(7);
    f->TypeFiche |= BitTriFiche(TTypeTriFiche::ttfBonneReponse);
    f->IsModifQuest = true;
    auto relu = CreeElementPage(doc, QStringLiteral("TDVTriFiche"));
    // The filled sheet's block is set into the record of an empty sheet and loaded there.
    // Comparing blocks cannot show that the correct-answer bit was lost, since neither block holds
    // it; hence the separate check on TypeFiche.
    Relit(*relu, AvecBlocPropre(*relu, BlocPropre(*fiche)));
    EXPECT_TRUE(BytesEqual(BlocPropre(*fiche), BlocPropre(*relu)));
    // The answer sheet does not store the correct-answer column.
    EXPECT_FALSE(dynamic_cast<TDVTriFiche*>(relu.get())->TypeFiche &
                 BitTriFiche(TTypeTriFiche::ttfBonneReponse));

    auto score = CreeElementPage(doc, QStringLiteral("TDVTriFicheScore"));
    auto* s = dynamic_cast<TDVTriFicheScore*>(score.get());
    s->Constantes.Add(QStringLiteral("MAX=20"));
    s->TypeFiche |= BitTriFiche(TTypeTriFiche::ttfBonneReponse);
    auto reluScore = CreeElementPage(doc, QStringLiteral("TDVTriFicheScore"));
    Relit(*reluScore, AvecBlocPropre(*reluScore, BlocPropre(*score)));
    EXPECT_TRUE(BytesEqual(BlocPropre(*score), BlocPropre(*reluScore)));
    EXPECT_EQ(dynamic_cast<TDVTriFicheScore*>(reluScore.get())->Constantes.Values(QStringLiteral("MAX")),
              QStringLiteral("20"));

    // A count beyond the block reads what is there.
    Relit(*relu, AvecBlocPropre(*relu, Hex("FFFFFF7F 05000000")));
    // The block announces 2147483647 questions but holds the bytes of one, number 5. The sheet had
    // 3 and 7 from the earlier reading, so a count of 1 also shows that loading replaces the list
    // instead of adding to it.
    EXPECT_EQ(dynamic_cast<TDVTriFiche*>(relu.get())->LQuest.Count(), 1);
}

TEST_F(FichesTri, PlainTableAndValueEditing)
{
    TLDVNode horsDocument;
    auto seule = CreeElementPage(horsDocument, QStringLiteral("TDVTriFiche"));
    // Without an owner there is no document in which to look question 4 up, so the table holds the
    // bare markers only.
    seule->SetOwner(nullptr);
    dynamic_cast<TDVTriFiche*>(seule.get())->LQuest.Add(4);
    TStringList l;
    seule->GetHTML(nullptr, l, false);
    EXPECT_EQ(LignesBlocs(l),
              QStringLiteral("<TABLE>\n <TR>\n  <TD>\n   [Q4]\n  </TD>\n  <TD>\n   [V4]\n  </TD>\n"
                             " </TR>\n</TABLE>"));

    TLDVNode doc;
    for (int i = 0; i < 4; ++i)
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage"), QStringLiteral("Q")));
    // The fifteen line breaks take positions 4 to 18 but no question number. The choice question
    // is thus number 5 at position 19, its four answers take 20 to 23, and the sheet lands at 24.
    // The different values keep a mix-up of number and position from passing.
    for (int i = 4; i < 19; ++i)
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVSautDeLigne")));
    auto question = CreeElementPage(doc, QStringLiteral("TDVQuali"), QStringLiteral("Couleurs"));
    for (int r = 0; r < 4; ++r)
        question->AddChild(CreeElementPage(doc, QStringLiteral("TDVReponse"), QStringLiteral("R")));
    doc.AddObjetDV(std::move(question));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVTriFiche")));
    doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
    doc.Maj();
    auto* quali = ElementA<TDVQuali>(doc, 19);
    ASSERT_EQ(quali->NoVulQuestion(), 5);
    ASSERT_EQ(quali->Fils(0)->AbsoluteIndex(), 20);
    auto* fiche = ElementA<TDVTriFiche>(doc, 24);
    fiche->LQuest.Add(5);
    fiche->LQuest.Add(9);
    fiche->IsModifQuest = true;
    struct Cas
    {
        TTypeRepQuali rep;
        const char* tableau;
    };
    // With unlimited answers each one has its own field, Q5R1, Q5R2, Q5R3; with a single answer
    // all share Q5R1 and differ by an index from 0. The idx part is the answer's position in the
    // document. The array closes after three entries: the fourth answer, at position 23, is not in
    // it.
    const Cas cas[] = {
        {TTypeRepQuali::tqIllimite, "new Array(['Q5R1','idx20'],['Q5R2','idx21'],['Q5R3','idx22'])"},
        {TTypeRepQuali::tqUneSeule, "new Array(['Q5R1[0]','idx20'],['Q5R1[1]','idx21'],['Q5R1[2]','idx22'])"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.tableau);
        quali->FRepQuali = c.rep;
        auto pages = PagesBlocs();
        GenereBloc(*fiche, *pages);
        const TDVPageHTML* page = pages->GetItem(0);
        const QString corps = LignesBlocs(page->CorpsHTML);
        EXPECT_TRUE(page->UseEditModifValeur);
        EXPECT_TRUE(
            corps.contains(QStringLiteral("EditValeur('EDIT_5','VIEW_5',this,") + QLatin1String(c.tableau)))
            << corps.toStdString();
        EXPECT_TRUE(corps.contains(QStringLiteral("Couleurs")));
        // Question 9 does not exist: its marker and the view only.
        EXPECT_TRUE(corps.contains(QStringLiteral("[Q9]")));
        EXPECT_FALSE(corps.contains(QStringLiteral("EDIT_9")));
        EXPECT_TRUE(corps.contains(QStringLiteral("VIEW_9")));
    }
}

TEST_F(FichesTri, AnswerSheetTemplates)
{
    TLDVNode doc;
    ConstruitBlocs(doc, {"TDVTriFiche"});
    auto* fiche = ElementA<TDVTriFiche>(doc, 0);
    // The document holds no questions with these numbers; the tokens are still turned into
    // numbered markers.
    for (qint32 n : {11, 12, 13})
        fiche->LQuest.Add(n);
    fiche->UseFichierModele = true;
    struct Cas
    {
        const char* nom;
        QByteArray corps;
        QString textes;
    };
    // In the first case each copy of the template takes one question, so three copies follow each
    // other. In the second, the first copy uses up 11 and 12 and the second copy serves 13; its
    // last [V] has no question left and leaves no text.
    const Cas cas[] = {
        {"qv.htm", "<p>[Q]</p><p>[V]</p>", QStringLiteral("[Q11]|[V11]|[Q12]|[V12]|[Q13]|[V13]")},
        // A [Q] after the [V] waits for the next question; a fresh copy of
        // the template fills both for one question.
        {"vq.htm", "<p>[V]</p><p>[Q]</p><p>[V]</p>", QStringLiteral("[V11]|[Q12]|[V12]|[V13]|[Q13]")},
        // No token: the body twice, the questions skipped.
        {"rien.htm", "<p>fixe</p>", QStringLiteral("fixe|fixe")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fiche->SetFichierModele(Modele(c.nom, c.corps));
        auto pages = PagesBlocs();
        GenereBloc(*fiche, *pages);
        EXPECT_EQ(Textes(pages->GetItem(0)->CorpsHTML), c.textes);
    }
    // The document stores the template resolved.
    EXPECT_TRUE(BlocPropre(*fiche).contains(dossier.path().toLatin1()));
}

TEST_F(FichesTri, ScoreSheetTemplates)
{
    TLDVNode doc;
    ConstruitPage(doc, "Q Q Q Q");
    // Inserted after the four questions, the sheet leaves them at positions 0 to 3, so position 1
    // below is question 2.
    doc.Insert(4, CreeElementPage(doc, QStringLiteral("TDVTriFicheScore")), 0);
    doc.GetObjetDV(1)->Corrige.Add(QStringLiteral("A & B"));
    auto* fiche = ElementA<TDVTriFicheScore>(doc, 4);
    fiche->UseFichierModele = true;
    fiche->Constantes.Add(QStringLiteral("MAX=20"));
    struct Cas
    {
        const char* nom;
        QByteArray corps;
        // An initializer_list does not own its numbers. They last as long as the table because the
        // table is brace-initialised in place; a Cas built as a temporary and copied into a
        // container would be left with a dangling list.
        std::initializer_list<qint32> questions;
        QString textes;
    };
    // Questions follow the order of the list, 3 before 1, and the constant is filled in for each.
    // In the second case the number goes right after the token's name, so IS becomes IS4, and the
    // inner SCOREMAX receives it as an argument; question 4 has no correction, so [CORR] leaves
    // nothing. Question 2 has one, and its ampersand comes out escaped.
    const Cas cas[] = {
        {"qs.htm",
         "<p>[Q]</p><p>[S]</p><p>sur [MAX]</p>",
         {3, 1},
         QStringLiteral("[Q3]|[S3]|sur 20|[Q1]|[S1]|sur 20")},
        {"is.htm",
         "<p>[IS(10,[SCOREMAX])]</p><p>[ISTAG(x)]</p><p>[CORR]</p>",
         {4},
         QStringLiteral("[IS4(10,SCOREMAX(4))]|[ISTAG4(x)]")},
        {"corr.htm", "<p>Correction : [CORR]</p>", {2}, QStringLiteral("Correction : A &amp; B")},
        // Unlike the answer sheet, a [Q] after the [V] is the same question's.
        {"vq.htm", "<p>[V]</p><p>[Q]</p><p>[GA]</p>", {2}, QStringLiteral("[V2]|[Q2]|[GA2]")},
        {"rien.htm", "<p>fixe</p>", {1, 2}, QStringLiteral("fixe|fixe")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // One sheet serves all the cases, so the questions of the case before must go first.
        fiche->LQuest.Clear();
        for (qint32 n : c.questions)
            fiche->LQuest.Add(n);
        fiche->SetFichierModele(Modele(c.nom, c.corps));
        auto pages = PagesBlocs();
        GenereBloc(*fiche, *pages);
        EXPECT_EQ(Textes(pages->GetItem(0)->CorpsHTML), c.textes);
    }
}

TEST_F(FichesTri, CopyRenumberAndTemplateMoveAlike)
{
    TLDVNode doc;
    const QString modele = Modele("fiche.htm", "<p>[Q]</p>");
    const auto verifie = [&](auto* source, auto* copie, TObjetDV& autreSorte) {
        source->LQuest.Add(3);
        source->LQuest.Add(7);
        source->TypeFiche = BitTriFiche(TTypeTriFiche::ttfScoreQuestion);
        source->UseFichierModele = true;
        source->SetFichierModele(modele);

        // A copy of notes only, or from the other kind of sheet, takes none
        // of the sheet's fields.
        copie->CopySource(*source, TTypeCopie::tcAttrNotes);
        EXPECT_EQ(copie->LQuest.Count(), 0);
        autreSorte.CopySource(*source, TTypeCopie::tcAll);
        const auto* autre = dynamic_cast<const TDVTriFicheCommun*>(&autreSorte);
        EXPECT_EQ(autre->LQuest.Count(), 0);
        EXPECT_FALSE(autre->UseFichierModele);

        copie->CopySource(*source, TTypeCopie::tcAll);
        // A failed ASSERT leaves the lambda only, so the other kind of sheet is still checked.
        // Exactly two questions also means that the notes-only copy before added none.
        ASSERT_EQ(copie->LQuest.Count(), 2);
        EXPECT_EQ(copie->TypeFiche, BitTriFiche(TTypeTriFiche::ttfScoreQuestion));
        EXPECT_TRUE(copie->UseFichierModele);
        EXPECT_EQ(copie->FichierModele(), modele);

        // One question inserted after question 4: 7 becomes 8, 3 stays.
        const TRenumerotationQuestions insertion = RenumerotationDecalee(4, 1, 20);
        TInfoObjetDV info(&doc);
        info.SetTypeModif(TTMajQuestionnaire::ttmInsert);
        // The renumbering is passed by address; declared before info, it outlives it and is still
        // there when Actualise runs.
        info.SetRenumerotation(&insertion);
        copie->Actualise(info);
        EXPECT_EQ(copie->LQuest.GetEntier(0), 3);
        EXPECT_EQ(copie->LQuest.GetEntier(1), 8);
    };
    auto fiche = CreeElementPage(doc, QStringLiteral("TDVTriFiche"));
    auto copieFiche = CreeElementPage(doc, QStringLiteral("TDVTriFiche"));
    auto score = CreeElementPage(doc, QStringLiteral("TDVTriFicheScore"));
    auto copieScore = CreeElementPage(doc, QStringLiteral("TDVTriFicheScore"));
    {
        SCOPED_TRACE("answer sheet");
        // The sheet of the other kind is a temporary. It lives until this call returns, which is
        // enough because the lambda only uses the reference during the call.
        verifie(dynamic_cast<TDVTriFiche*>(fiche.get()), dynamic_cast<TDVTriFiche*>(copieFiche.get()),
                *CreeElementPage(doc, QStringLiteral("TDVTriFicheScore")));
    }
    {
        SCOPED_TRACE("score sheet");
        verifie(dynamic_cast<TDVTriFicheScore*>(score.get()),
                dynamic_cast<TDVTriFicheScore*>(copieScore.get()),
                *CreeElementPage(doc, QStringLiteral("TDVTriFiche")));
    }
}
