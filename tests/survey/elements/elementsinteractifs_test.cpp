// The language switch, the forgotten-password link and the multi-record
// resume: their records, older blocks and what they write into a page.
#include "base/langues.h"
#include "blocspage.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "support/renumerotationessai.h"
#include "survey/elements/elementsrepondant.h"
#include "survey/elements/tdvchangelangue.h"
#include "survey/model/tinfoobjetdv.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Each test places one respondent element in a small two-page document, then checks its saved
// block, the page it generates, or how its question numbers follow an insertion or deletion.
// Construit must run first, as it fills the document, sets its languages and walks it. For markup,
// GenereBloc writes into a fresh set of pages, whose body, script and start-up lines are then
// compared. For records, BlocPropre takes the element's own bytes, and AvecBlocPropre with Relit
// feeds full or shortened ones to a second element.
class ElementsInteractifs : public ::testing::Test
{
protected:
    void SetUp() override { RegisterBlocsPage(); }

    // Q1 P Q2 [element] Q3: the element stands on page 2 of a document in
    // French (reference) and English.
    template <class T> T* Construit(const char* classe)
    {
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TDVSautDePage")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage")));
        doc.AddObjetDV(CreeElementPage(doc, QLatin1String(classe)));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionPage")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
        doc.Langues().AddLangue(QStringLiteral("FRA"));
        doc.Langues().AddLangue(QStringLiteral("ENG"));
        doc.SetLangueReference(QStringLiteral("FRA"));
        doc.Maj();
        // Index 3 follows question 1, the page break and question 2. The cast gives null if T does
        // not match the class name passed in. The document keeps ownership, so the pointer is good
        // only as long as the fixture's doc holds the element.
        return ElementA<T>(doc, 3);
    }

    TLDVNode doc;
};

} // namespace

TEST_F(ElementsInteractifs, LanguageSwitchRecord)
{
    auto* e = Construit<TDVChangeLangue>("TDVChangeLangue");
    // The block opens with its own length, little-endian: 14000000 is 20, and 2 + 4 + 1 + 4 + 4 +
    // 4 + 1 = 20 bytes follow.
    EXPECT_TRUE(BytesEqual(Hex("14000000 02 00 00000000 01 00000000 04000000 00000000 00"), BlocPropre(*e)));

    e->OptionsLangues().Add()->SetTexte(QStringLiteral("Français"));
    e->OptionsLangues().Items(0)->LangueID = 1036;
    e->NePasChangerDePage = true;
    const QByteArray bloc = BlocPropre(*e);
    // The caption is stored as a 4-byte length, 8, then 8 bytes, with ç as the single byte E7. The
    // literal is split because the "a" of "ais" would otherwise be read as part of the hex escape.
    // The size 12 is given because the zeros in the length would end a plain C string.
    EXPECT_TRUE(bloc.contains(QByteArray("\x08\0\0\0Fran\xE7"
                                         "ais",
                                         12)))
        << "captions in Windows-1252";
    auto relu = CreeElementPage(doc, QStringLiteral("TDVChangeLangue"));
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    auto* r = dynamic_cast<TDVChangeLangue*>(relu.get());
    ASSERT_EQ(r->OptionsLangues().Count(), 1);
    EXPECT_EQ(r->OptionsLangues().Items(0)->TexteStocke(), QStringLiteral("Français"));
    // Writing the reread element must give the same bytes, which also covers the language number
    // and the page flag that are not compared one by one.
    EXPECT_TRUE(BytesEqual(bloc, BlocPropre(*r)));

    // A block that ends after the alignment: no options, and the page is
    // left on a choice.
    auto court = CreeElementPage(doc, QStringLiteral("TDVChangeLangue"));
    // The length 7 covers 1 + 1 + 4 + 1 bytes: the display type 01, a flag, 0C000000 for question
    // 12, and the alignment 02. The reader has to stop there and leave the later fields at their
    // defaults.
    Relit(*court, AvecBlocPropre(*court, Hex("07000000 01 01 0C000000 02")));
    auto* c = dynamic_cast<TDVChangeLangue*>(court.get());
    EXPECT_EQ(c->TypeAffichage, TTypeAffChangeLangue::tacListeDeroulante);
    EXPECT_EQ(c->StockDansQuest, 12);
    EXPECT_EQ(c->Alignement, TPlaceImageHoriz::thRight);
    EXPECT_EQ(c->OptionsLangues().Count(), 0);
    EXPECT_FALSE(c->NePasChangerDePage);
}

// A document of one language: the flag switch writes no empty table row.
TEST_F(ElementsInteractifs, LanguageSwitchOfOneLanguage)
{
    auto* e = Construit<TDVChangeLangue>("TDVChangeLangue");
    e->TypeAffichage = TTypeAffChangeLangue::tacDrapeaux;
    // ClearLangues drops the two languages set by Construit. The first pass then generates with
    // none at all, the second with FRA only.
    for (const bool seule : {true, false}) {
        doc.Langues().ClearLangues();
        if (!seule)
            doc.Langues().AddLangue(QStringLiteral("FRA"));
        auto pages = PagesBlocs(2);
        // Pages are counted from 0 here, so index 1 is page 2, where the element stands.
        GenereBloc(*e, *pages, 1);
        const QString texte = LignesBlocs(pages->GetItem(1)->CorpsHTML);
        // The pattern allows white space between the tags because the body's lines are joined by
        // line breaks, and an empty row could be spread over two of them.
        EXPECT_FALSE(texte.contains(
            QRegularExpression(QStringLiteral("<TR>\\s*</TR>"), QRegularExpression::CaseInsensitiveOption)))
            << texte.toStdString();
    }
}

TEST_F(ElementsInteractifs, LanguageSwitchMarkup)
{
    auto* e = Construit<TDVChangeLangue>("TDVChangeLangue");
    e->TypeAffichage = TTypeAffChangeLangue::tacListeDeroulante;
    // Only English gets an option of its own. Its caption replaces the language's name in the
    // list, while French falls back on GetNomLangue.
    auto* anglais = e->OptionsLangues().Add();
    anglais->LangueID = 2057;
    anglais->SetTexte(QStringLiteral("English"));
    auto pages = PagesBlocs(2);
    GenereBloc(*e, *pages, 1);
    // The second argument is the number of the question that stores the choice. It is 0 here, as
    // none is in use, and becomes 1 in the flag links below once StockDansQuest is 1.
    EXPECT_EQ(pages->GetItem(1)->ListeInit_Perso.ToQStringList(),
              QStringList{QStringLiteral("DemandeChangeLangue(\"FRA\",0,false,true);")});
    EXPECT_TRUE(pages->GetItem(1)->UseListeInit_Perso);
    QStringList corps = pages->GetItem(1)->CorpsHTML.ToQStringList();
    ASSERT_GE(corps.size(), 5);
    EXPECT_EQ(
        corps.mid(0, 5),
        (QStringList{QStringLiteral("<TABLE align=\"CENTER\"><tr><td>"),
                     QStringLiteral("<SELECT onchange=\"DemandeChangeLangue(this[this.selectedIndex].value,0,"
                                    "false,false)\">"),
                     QStringLiteral("<OPTION VALUE=\"FRA\" selected>%1</OPTION>").arg(GetNomLangue(1036)),
                     QStringLiteral("<OPTION VALUE=\"ENG\">English</OPTION>"), QStringLiteral("</SELECT>")}));

    // Flags: an image for English only; the stored question on another
    // page travels hidden.
    QTemporaryDir dossier;
    // An empty file is enough, as only its name reaches the page: FichierImage holds the full
    // path, but the link's src is just eng.gif.
    QFile drapeau(dossier.filePath(QStringLiteral("eng.gif")));
    ASSERT_TRUE(drapeau.open(QIODevice::WriteOnly));
    drapeau.close();
    anglais->FichierImage = drapeau.fileName();
    e->TypeAffichage = TTypeAffChangeLangue::tacDrapeaux;
    e->Alignement = TPlaceImageHoriz::thRight;
    e->UseStockDansQuest = true;
    e->StockDansQuest = 1;
    auto flags = PagesBlocs(2);
    GenereBloc(*e, *flags, 1);
    const QString texte = LignesBlocs(flags->GetItem(1)->CorpsHTML);
    EXPECT_TRUE(texte.startsWith(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q1\" value=\"\">\n"
                                                "<TABLE align=\"RIGHT\"><tr><td>")))
        << texte.toStdString();
    EXPECT_TRUE(
        texte.contains(QStringLiteral("<a href=\"javascript:DemandeChangeLangue('ENG',1,true,false)\">"
                                      "<IMG src=\"eng.gif\" border=\"0\"></a>")))
        << texte.toStdString();
    // French has no option and so no image, and its link shows the language's name instead.
    EXPECT_TRUE(
        texte.contains(QStringLiteral("<a href=\"javascript:DemandeChangeLangue('FRA',1,true,false)\">%1</a>")
                           .arg(GetNomLangue(1036))));
    // Question 2 stands on the element's own page: no hidden field.
    e->StockDansQuest = 2;
    auto meme = PagesBlocs(2);
    GenereBloc(*e, *meme, 1);
    EXPECT_TRUE(meme->GetItem(1)->CorpsHTML[0].startsWith(QStringLiteral("<TABLE")));

    // The renumbering is handed over by address, so it has to stay alive until Actualise has run.
    // The insertion shifts later questions by 1, which takes the stored number from 12 to 13.
    const TRenumerotationQuestions insertion = RenumerotationDecalee(1, 1, 20);
    TInfoObjetDV info(&doc);
    info.SetTypeModif(TTMajQuestionnaire::ttmInsert);
    info.SetNbQuest(10);
    info.SetRenumerotation(&insertion);
    e->StockDansQuest = 12;
    e->Actualise(info);
    EXPECT_EQ(e->StockDansQuest, 13);
}

TEST_F(ElementsInteractifs, ForgottenPasswordLink)
{
    auto* e = Construit<TDV_MotPasseOublier>("TDV_MotPasseOublier");
    // The label mixes an accent, angle brackets and quotes. The field name keeps them as typed,
    // while the link's text escapes the brackets and quotes and leaves the accent alone.
    e->SetLibelle(QStringLiteral("Mot de passe <oublié> \"?\""));
    EXPECT_EQ(e->FFieldName, QStringLiteral("Rappel du mot de passe : Mot de passe <oublié> \"?\""));
    struct Cas
    {
        TDV_TypeRappelMotDePasse rappel;
        const char* fenetre;
    };
    // The two ways of showing the reminder differ only in the last argument of GetPWD: false for
    // the popup, true for the same window. IsGetPWD must be set on the pages in both cases.
    for (const Cas& c : {Cas{TDV_TypeRappelMotDePasse::trPopup, "false"},
                         Cas{TDV_TypeRappelMotDePasse::trMemeFenetre, "true"}}) {
        e->TypeRappel = c.rappel;
        auto pages = PagesBlocs(2);
        GenereBloc(*e, *pages, 1);
        EXPECT_TRUE(pages->IsGetPWD);
        EXPECT_EQ(
            pages->GetItem(1)->CorpsHTML[0],
            QStringLiteral("<a href=\"#\" onclick=\"GetPWD(document.MRLFLD,'[IDENT1]',%1)\">Mot de passe "
                           "&lt;oublié&gt; &quot;?&quot;</a>")
                .arg(QLatin1String(c.fenetre)));
    }
    // Written without its last flag, the block reads the check as on.
    e->UseVerifQuest = false;
    QByteArray bloc = BlocPropre(*e);
    // The flag is the block's last byte and was saved as false. Once it is cut off, a value of
    // true can come only from the reader's default.
    bloc.chop(1);
    // The block's first 4 bytes hold the length of what follows them, so the length is rewritten
    // after the cut. The outer size of the record needs no such care, as AvecBlocPropre computes
    // it from the bytes it is given.
    qToLittleEndian<qint32>(static_cast<qint32>(bloc.size() - 4), bloc.data());
    auto relu = CreeElementPage(doc, QStringLiteral("TDV_MotPasseOublier"));
    Relit(*relu, AvecBlocPropre(*relu, bloc));
    EXPECT_TRUE(dynamic_cast<TDV_MotPasseOublier*>(relu.get())->UseVerifQuest);
}

TEST_F(ElementsInteractifs, ResumeWritesItsFunctionFieldsAndToken)
{
    auto* e = Construit<TDVRepriseMultiIndiv>("TDVRepriseMultiIndiv");
    // This block does not open with its own length, unlike the language switch: its first 4 bytes
    // are zero although 25 more follow.
    EXPECT_TRUE(
        BytesEqual(Hex("00000000 00000000 04000000 00000000 00 00000000 04000000 00000000"), BlocPropre(*e)));
    for (TTypeModUtilisation mode :
         {TTypeModUtilisation::tmuDeploiement, TTypeModUtilisation::tmuApercuWeb}) {
        doc.OptionDoc().ModDravenhol = mode;
        auto pages = PagesBlocs(2);
        GenereBloc(*e, *pages, 1);
        QStringList attendu{QStringLiteral("function AfficherAutreIndiv(Param1,Param2,Param3)"),
                            QStringLiteral("{"), QStringLiteral("document.MRLFLD.LOADINDIV.value=Param1;"),
                            QStringLiteral("document.MRLFLD.NEWINDIV.value=Param2;"),
                            QStringLiteral("document.MRLFLD.GOTOPAGE.value=Param3;")};
        // The preview fills the three hidden fields but does not submit the form. Every other line
        // of the function is the same in both modes, and so is the body.
        if (mode == TTypeModUtilisation::tmuDeploiement)
            attendu << QStringLiteral("SubmitForm(document.MRLFLD);");
        attendu << QStringLiteral("return true;") << QStringLiteral("}");
        EXPECT_EQ(pages->GetItem(1)->Jvs.ToQStringList(), attendu);
        EXPECT_EQ(pages->GetItem(1)->CorpsHTML.ToQStringList(),
                  (QStringList{QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"LOADINDIV\" VALUE=\"\">"),
                               QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"NEWINDIV\" VALUE=\"\">"),
                               QStringLiteral("[SUMMARYINDIV]")}));
        SKIP_SANS_OUTIL("node");
        // An empty string means that node accepted the generated script's syntax.
        EXPECT_EQ(ErreurNodeCheck(LignesBlocs(pages->GetItem(1)->Jvs)), QString());
    }

    // Deleting question 4 moves 6 to 5 and leaves 3.
    e->ListeAfficheQuest.Add()->NoQuest = 6;
    e->ListeAfficheQuest.Add()->NoQuest = 3;
    // The criteria hold question numbers of their own, so they have to be renumbered along with
    // the displayed questions.
    e->Criteres.Add()->NumQuest = 6;
    // Questions after the third move by -1: 6 becomes 5 in both lists, while 3 lies before the
    // deleted question and stays.
    const TRenumerotationQuestions suppression = RenumerotationDecalee(3, -1, 10);
    TInfoObjetDV info(&doc);
    info.SetTypeModif(TTMajQuestionnaire::ttmDelete);
    info.SetNbQuest(10);
    info.SetRenumerotation(&suppression);
    e->Actualise(info);
    EXPECT_EQ(e->ListeAfficheQuest.Items(0)->NoQuest, 5);
    EXPECT_EQ(e->ListeAfficheQuest.Items(1)->NoQuest, 3);
    EXPECT_EQ(e->Criteres.Items(0)->NumQuest, 5);
}
