/*
 * Exercises the navigation buttons of a survey page: their stored records, the HTML they produce,
 * their XML attributes and their use of a page template. Record tests build the expected bytes by
 * hand and compare or load them through memory streams. HTML tests set up a list, sometimes tied
 * to a document or an element, then ask one button or the whole list for its markup. Page number,
 * page count, edit mode and template all come from the list or what it is attached to, so they are
 * set before any HTML is requested.
 */
#include "base/ttagparserhtml.h"
#include "classesdocument.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "survey/document/boutonsdv.h"
#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/document/tlboutondvs.h"
#include "survey/model/blocsobjetdv.h"
#include "survey/model/fakedocumentdv.h"
#include "survey/model/tldvpagehtml.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray Enregistre(const TLBoutonDVS& liste)
{
    TMemoryStream flux;
    liste.SaveToStream(flux);
    return flux.Data();
}

// Loads into the list as it stands, without clearing it first, because the stored version decides
// whether the buttons already present survive.
void Relit(TLBoutonDVS& liste, const QByteArray& octets)
{
    TMemoryStream flux(octets);
    liste.LoadFromStream(flux);
}

// The record of one button, written from the stored layout.
Octets EnregistrementBouton(TTActBarreNavig action, const QString& caption, bool visible)
{
    // Only caption, action and visibility vary. The other fields hold what a button fresh from Add
    // is saved with, since RecordMatchesItsLayoutAndVersionZeroAppends compares the whole record
    // byte for byte. The inner fields are wrapped in a block of their own, which is what lets a
    // shortened button be read without disturbing the list around it.
    return Octets().bloc(Octets()
                             .i32(1)
                             .u16(caption)
                             .i32(static_cast<qint32>(action))
                             .i32(-1)
                             .brut(TraductionVide().d)
                             .b(visible)
                             .ansi(QString())
                             .i32(-1)
                             .ansi(QString())
                             .b(true)
                             .i32(0)
                             .u8(0));
}

// The count is taken from the records passed in, so it agrees with them; DamagedRecords writes its
// false counts and lengths by hand instead.
Octets EnregistrementListe(qint32 version, const QList<Octets>& boutons)
{
    Octets bloc;
    bloc.i32(version).i32(static_cast<qint32>(boutons.size()));
    // Each record already carries its own block, so it is appended raw; a second bloc call would
    // add another length.
    for (const Octets& b : boutons)
        bloc.brut(b.d);
    bloc.u8(0).hex(ListeVideHex);
    return Octets().bloc(bloc);
}

// The action must be present in the list, as the index found is used directly. Only the first line
// produced is returned, or an empty string when there is none. Scripts are collected only if the
// caller passes a list for them.
QString HTMLDe(TLBoutonDVS& liste, TTActBarreNavig action, TStringList* scripts = nullptr)
{
    TStringList tsl;
    bool useJs = false;
    liste.Items(liste.IndexOfAction(action))->GetHTML(tsl, scripts, useJs);
    return tsl.Count() > 0 ? tsl[0] : QString();
}

// Turns each button into its action number and a visibility sign, so a whole list compares in one
// line: a visible tabSuivant gives "10+", a hidden one "10-".
QStringList Actions(const TLBoutonDVS& liste)
{
    QStringList r;
    for (const auto& b : liste)
        r.append(QStringLiteral("%1%2").arg(static_cast<int>(b->Action())).arg(b->GetVisible() ? "+" : "-"));
    return r;
}

} // namespace

TEST(TLBoutonDVS, DefaultButtons)
{
    TLBoutonDVS liste;
    liste.InitV0();
    EXPECT_EQ(Actions(liste), (QStringList{"11+", "10+", "14-", "12-", "13-"}));
    EXPECT_EQ(liste.GetCaptionAction(TTActBarreNavig::tabPrecedent), QStringLiteral("Précédent"));
    liste.Add(TTActBarreNavig::tbnAllerA, QStringLiteral("Aller"));
    // The added tbnAllerA goes, while the five defaults stay in order, including the three hidden
    // ones.
    liste.ClearActionsSupp();
    EXPECT_EQ(Actions(liste), (QStringList{"11+", "10+", "14-", "12-", "13-"}));
}

TEST(TLBoutonDVS, RecordMatchesItsLayoutAndVersionZeroAppends)
{
    TLBoutonDVS liste;
    liste.Add(TTActBarreNavig::tabSuivant, QStringLiteral("Suivant"));
    const Octets attendu = EnregistrementListe(
        1, {EnregistrementBouton(TTActBarreNavig::tabSuivant, QStringLiteral("Suivant"), true)});
    // Comparing bytes rather than reloaded values pins the order and width of the fields, which
    // lists already saved depend on.
    EXPECT_TRUE(BytesEqual(attendu.d, Enregistre(liste)));

    // A version-1 list replaces the buttons present.
    TLBoutonDVS remplacee;
    // The defaults are put in first so that replacing and appending can be told apart; on an empty
    // list both versions would end the same.
    remplacee.InitV0();
    Relit(remplacee, attendu.d);
    EXPECT_EQ(Actions(remplacee), QStringList{"10+"});
    // Asked of the button, not of the list: the value comes from the 1 that opens the button's own
    // record.
    EXPECT_EQ(remplacee.Items(0)->VersionLu(), 1);

    // A version-0 list keeps them and appends.
    TLBoutonDVS completee;
    completee.InitV0();
    Relit(completee, EnregistrementListe(0, {EnregistrementBouton(TTActBarreNavig::tbnImprime,
                                                                  QStringLiteral("Imprimer"), false)})
                         .d);
    // The loaded button lands after the five defaults, and its "-" shows that the stored
    // visibility was read.
    EXPECT_EQ(Actions(completee), (QStringList{"11+", "10+", "14-", "12-", "13-", "17-"}));
    EXPECT_EQ(completee.VersionLut(), 0);
}

TEST(TLBoutonDVS, DamagedRecords)
{
    // A button cut after its action keeps its other defaults.
    TLBoutonDVS liste;
    // The list block is whole and only the button's block is short: it holds 1, the caption "X"
    // and action 17. The fields that follow are absent, so the target page stays at -1 and the
    // button stays visible.
    Relit(liste, EnregistrementListe(1, {Octets().bloc(Octets().i32(1).u16(QStringLiteral("X")).i32(17))}).d);
    ASSERT_EQ(liste.Count(), 1);
    EXPECT_EQ(liste.Items(0)->Action(), TTActBarreNavig::tbnImprime);
    EXPECT_EQ(liste.Items(0)->AllerA(), -1);
    EXPECT_TRUE(liste.Items(0)->GetVisible());
    // A huge count reads the buttons present and stops.
    Relit(liste, Octets().bloc(Octets().i32(1).i32(0x7FFFFFFF)).d);
    // The block holds just the version and the count, with no button behind them. Being version 1,
    // it also removes the "X" button loaded before, hence zero rather than one.
    EXPECT_EQ(liste.Count(), 0);
    // A list length beyond the bytes left is the stream's read error.
    EXPECT_THROW(Relit(liste, Octets().i32(64).i32(1).d), EReadError);
}

TEST(TBoutonDVS, NextButtonOnPageThree)
{
    TLBoutonDVS liste;
    // The page number given to the list becomes the first argument of verif_avt_submit, here 3.
    liste.SetNoPage(3);
    liste.Add(TTActBarreNavig::tabSuivant, QStringLiteral("Suivant"));
    EXPECT_EQ(HTMLDe(liste, TTActBarreNavig::tabSuivant),
              QStringLiteral(" <INPUT TYPE=\"BUTTON\" NAME=\"SENDBTN\" VALUE=\" Suivant \" "
                             "onclick=\"verif_avt_submit(3,document.MRLFLD,true)\">"));
    // With score writing on, the same button calls ecritscore() instead of the page check.
    liste.SetEcritScore(true);
    EXPECT_TRUE(
        HTMLDe(liste, TTActBarreNavig::tabSuivant).contains(QStringLiteral("onclick=\"ecritscore()\"")));
}

TEST(TBoutonDVS, ActionTexts)
{
    struct Cas
    {
        TTActBarreNavig action;
        qint32 nbPages;
        bool effacerPerso;
        const char* attendu;
    };
    // The paired rows change one setting each. The previous button has an onclick with two pages
    // and none with one. The cancel button is a plain RESET until custom clearing turns it into a
    // BUTTON calling ResetPage. An action of tbnNone gives no NAME and an onclick holding a single
    // space.
    const Cas cas[] = {
        {TTActBarreNavig::tabPrecedent, 1, false, " <INPUT TYPE=\"BUTTON\" NAME=\"PRIORBTN\" VALUE=\" P \">"},
        {TTActBarreNavig::tabPrecedent, 2, false,
         " <INPUT TYPE=\"BUTTON\" NAME=\"PRIORBTN\" VALUE=\" P \" onclick=\"PriorBrowser()\">"},
        {TTActBarreNavig::tabAnnuler, 1, false, " <INPUT TYPE=\"RESET\" NAME=\"CANCELBTN\" VALUE=\" P \">"},
        {TTActBarreNavig::tabAnnuler, 1, true,
         " <INPUT TYPE=\"BUTTON\" NAME=\"CANCELBTN\" VALUE=\" P \" onclick=\"ResetPage(this.form);\">"},
        {TTActBarreNavig::tbnAllerA, 1, false,
         " <INPUT TYPE=\"BUTTON\" NAME=\"GOBTN\" VALUE=\" P \" onclick=\"javascript:gotopage(4,'true')\">"},
        {TTActBarreNavig::tbnNone, 1, false, " <INPUT TYPE=\"BUTTON\" VALUE=\" P \" onclick=\" \">"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.action));
        TLBoutonDVS liste;
        liste.SetNbPage(c.nbPages);
        liste.SetIsEffacerPerso(c.effacerPerso);
        // The target page 4 is set on every button, yet only the tbnAllerA row shows it, as the
        // first argument of gotopage.
        liste.Items(liste.Add(c.action, QStringLiteral("P")))->SetAllerA(4);
        EXPECT_EQ(HTMLDe(liste, c.action), QString::fromUtf8(c.attendu));
    }
}

TEST(TBoutonDVS, ACustomButtonCodeStaysInsideItsAttribute)
{
    TLBoutonDVS liste;
    // Holds double quotes, an ampersand and apostrophes: a raw double quote would close the
    // attribute early and cut the code.
    const QString code = QStringLiteral("alert(\"a & b\");x='y'");
    liste.Items(liste.Add(TTActBarreNavig::tbnPersonnaliser, QStringLiteral("Dire \"oui\"")))
        ->SetCodeJvsOnClick(code);
    const QString html = HTMLDe(liste, TTActBarreNavig::tbnPersonnaliser);
    TTagParserHTML parser;
    parser.Parse(html);
    // Parsing the result back shows that the quotes in caption and code did not split the markup
    // into further tags.
    ASSERT_EQ(parser.Count(), 1);
    const TTag* tag = parser.GetTag(0);
    EXPECT_EQ(tag->GetValeur(QStringLiteral("NAME")), QStringLiteral("PERSOBTN"));
    EXPECT_EQ(tag->GetValeur(QStringLiteral("VALUE")), QStringLiteral(" Dire &quot;oui&quot; "));
    QString onclick = tag->GetValeur(QStringLiteral("onclick"));
    // GetValeur returns the text still encoded, as the VALUE check above shows. The ampersand is
    // decoded last so that its result cannot form a new entity: "&amp;quot;" must end as "&quot;",
    // not as a quote.
    onclick.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    EXPECT_EQ(onclick, code);
}

TEST(TBoutonDVS, TimerShowsTheButtonLaterExceptWhileEditing)
{
    // The list is built on a document because the usage mode, read when the HTML is made, lives
    // there.
    TFauxDocumentDV document;
    TLBoutonDVS liste(&document);
    liste.SetNoPage(1);
    liste.Items(liste.Add(TTActBarreNavig::tabSuivant, QStringLiteral("Suivant")))->SetTimer(5);
    TStringList scripts;
    const QString html = HTMLDe(liste, TTActBarreNavig::tabSuivant, &scripts);
    // The delay of 5 ends up in a script naming the button, while the button itself is written
    // hidden; the two go together, since the script is what shows it.
    EXPECT_EQ(scripts.ToQStringList(),
              QStringList{QStringLiteral("ShowHideObjInterval(\"SENDBTN\",true,5)")});
    EXPECT_TRUE(html.endsWith(QStringLiteral(" style=\"display:none\">")));
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(scripts.Text()), QString());

    document.FMode = TTypeModUtilisation::tmuApercuEdition;
    // Emptied because the entry from the first call would otherwise still be there and the count
    // below could not be zero.
    scripts.Clear();
    EXPECT_FALSE(
        HTMLDe(liste, TTActBarreNavig::tabSuivant, &scripts).contains(QStringLiteral("display:none")));
    EXPECT_EQ(scripts.Count(), 0);
}

TEST(TBoutonDVS, XmlAttributes)
{
    TTagParserHTML parser;
    // The three tags are read by index into the same button, so whatever a tag does not set can be
    // seen to remain from the one before.
    parser.Parse(
        QStringLiteral("<bouton type=\"Annuler\" gopage=\"3\" numquest=\"x\"><bouton type=\"envoyer\" "
                       "src=\"b.gif\" numquest=\"12\"><bouton type=\"autre\">"));
    TBoutonDVS bouton;
    bouton.SetPropertiesFromXMLTag(parser, 0);
    // "Annuler" in XML means tbnAbandonner and "envoyer" means tbnValider, not the tabAnnuler and
    // tabEnvoyer actions those words suggest.
    EXPECT_EQ(bouton.Action(), TTActBarreNavig::tbnAbandonner);
    EXPECT_EQ(bouton.AllerA(), 3);
    // "x" is not a number, so the question number is -1, meaning none.
    EXPECT_EQ(bouton.NumQuest(), -1);
    bouton.SetPropertiesFromXMLTag(parser, 1);
    EXPECT_EQ(bouton.Action(), TTActBarreNavig::tbnValider);
    EXPECT_EQ(bouton.GetImage(), QStringLiteral("b.gif"));
    EXPECT_EQ(bouton.NumQuest(), 12);
    bouton.SetPropertiesFromXMLTag(parser, 2);
    // The unknown type "autre" leaves the action set by the previous tag.
    EXPECT_EQ(bouton.Action(), TTActBarreNavig::tbnValider);
}

TEST(TLBoutonDVS, TableOfAnElementInEditPreview)
{
    TFauxDocumentDV document;
    document.FMode = TTypeModUtilisation::tmuApercuEdition;
    document.FUseAideObligatoireHTML = true;
    // A first element is added so that the tested one has index 1, the number seen in IdBTN_1,
    // dvsQuest and dvsIdx.
    document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    TObjetDV* element = document.Ajoute(CreateObjetDV<TObjetDV>(&document));
    // The page is set on the element, not on the list; the 2 in verif_avt_submit shows that the
    // list takes it from there.
    element->SetNoPage(2);
    TLBoutonDVS liste(element);
    liste.InitV0();
    liste.SetAlignement(TPlaceImageHoriz::thCenter);
    TStringList tsl;
    bool useJs = false;
    liste.GetHTML(tsl, nullptr, useJs);
    // Table opening, row for the mandatory-answer hint, row of buttons, table closing. Of the five
    // default buttons only the two visible ones get a cell.
    ASSERT_EQ(tsl.Count(), 4);
    EXPECT_EQ(tsl[0], QStringLiteral(
                          "<TABLE align=\"center\" id=\"IdBTN_1\" dvsQuest=\"1\" style=\"cursor:pointer;\" "
                          "dvsIdx=\"1\">"));
    EXPECT_EQ(tsl[1], QStringLiteral(
                          "<TR><TD></TD><TD><div id=\"IdAideOblig\" class=\"StyleHint\"></div></TD></TR>"));
    // Captions leave with their accents as entities, so the expected text is written plainly and
    // then converted.
    EXPECT_EQ(tsl[2],
              QStringLiteral("<TR><TD> <INPUT TYPE=\"BUTTON\" NAME=\"PRIORBTN\" VALUE=\" Précédent \"></TD>"
                             "<TD> <INPUT TYPE=\"BUTTON\" NAME=\"SENDBTN\" VALUE=\" Suivant \" "
                             "onclick=\"verif_avt_submit(2,document.MRLFLD,true)\"></TD></TR>")
                  .replace(QStringLiteral("Précédent"), QStringLiteral("Pr&eacute;c&eacute;dent")));
    EXPECT_EQ(tsl[3], QStringLiteral("</TABLE>"));
    EXPECT_FALSE(useJs);
}

TEST(TLBoutonDVS, TemplateTagsTakeTheButtonsInOrder)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("modele.htm"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<HTML><BODY>[]<input dvs=\"[NEXT]\"><input dvs=\"[NEXT]\"><input "
            "dvs=\"[PRIOR]\">[PROGBAR]</BODY></HTML>");
    // Closed before the analysis opens the file by name, so that the buffered text is on disk.
    f.close();
    TDVAnalyseModeleHTML analyse;
    analyse.Analyse(fichier);
    EXPECT_EQ(analyse.BoutonsDVS().Count(), 3);
    EXPECT_TRUE(analyse.IsActionExists(TTActBarreNavig::tabPrecedent));
    EXPECT_FALSE(analyse.IsActionExists(TTActBarreNavig::tabEnvoyer));
    // Tags count from zero: HTML is 0, BODY 1 and the empty brackets 2, which puts the three
    // inputs at 3, 4 and 5.
    EXPECT_EQ(analyse.IdxCrochet(), 2);
    EXPECT_TRUE(analyse.IsBarreProgression());
    // Prepares the modifiable copy that the page will be written into; it is called again before
    // each new page.
    analyse.ReinitModele();

    TLBoutonDVS liste;
    liste.SetNoPage(1);
    liste.SetNbPage(2);
    liste.Add(TTActBarreNavig::tabSuivant, QStringLiteral("Suivant"));
    liste.Add(TTActBarreNavig::tbnImprime, QStringLiteral("Imprimer"));
    liste.SetAnalyseModeleHTML(&analyse);
    TStringList tsl;
    bool useJs = false;
    liste.GetHTML(tsl, nullptr, useJs);
    // With a template attached the buttons go into its tags, and the output list stays empty.
    EXPECT_EQ(tsl.Count(), 0);
    const T_TagParser& modif = analyse.TagParserModif();
    EXPECT_EQ(modif.GetTag(3)->Text(),
              QStringLiteral(" <input TYPE=\"BUTTON\" NAME=\"SENDBTN\" VALUE=\" Suivant \" "
                             "onclick=\"verif_avt_submit(1,document.MRLFLD,true)\">"));
    // The list has a single next button, taken by the first [NEXT]. The second [NEXT], and [PRIOR]
    // for which there is no button, are hidden and lose their dvs mark.
    EXPECT_EQ(modif.GetTag(4)->Text(), QStringLiteral("<input style=\"display:none\">"));
    EXPECT_EQ(modif.GetTag(5)->Text(), QStringLiteral("<input style=\"display:none\">"));
    // A button for which the template has no tag is left out altogether.
    EXPECT_FALSE(modif.Text().contains(QStringLiteral("Imprimer")));
    // The next page starts from the untouched template.
    analyse.ReinitModele();
    EXPECT_EQ(analyse.TagParserModif().GetTag(3)->Text(), QStringLiteral("<input dvs=\"[NEXT]\">"));
}

TEST(TBoutonDVS, SavingThePageNumberIntoAQuestionOfAnotherPage)
{
    // Question 1 is on page 1, question 2 on page 2, and the ten that follow are questions 3 to 12
    // on page 3. Question 12 is therefore on another page than the first break, which the
    // assertions confirm.
    DocumentEssai essai;
    essai.Ajoute<TDVTexte>();
    TDVSautDePage* saut = essai.Saut();
    essai.Ajoute<TDVTexte>();
    essai.Saut();
    for (int i = 0; i < 10; ++i)
        essai.Ajoute<TDVTexte>();
    essai.Termine();
    ASSERT_EQ(saut->NoPage(), 1);
    ASSERT_EQ(essai.FDocument.GetObjetDV(essai.FDocument.IndexOfQuest(12))->NoPage(), 3);

    TLBoutonDVS liste(saut);
    TBoutonDVS* bouton =
        liste.Items(liste.Add(TTActBarreNavig::tbnSaveNumPageDans, QStringLiteral("Garder")));
    bouton->SetNumQuest(12);
    // The argument after 'Q12' is 2 while no target page is set and becomes 3 after SetAllerA(3);
    // the last one follows SetIsVerifAvtSubmit.
    const QString appel = QStringLiteral(
        "onclick=\"javascript:SaveNumPage(document.MRLFLD,document.MRLFLD.PAGENO.value,'Q12',2,true)\"");
    // Without a page under construction the hidden field goes before the
    // button.
    const QString seul = HTMLDe(liste, TTActBarreNavig::tbnSaveNumPageDans);
    EXPECT_TRUE(
        seul.startsWith(QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"Q12\" VALUE=\"\"> <INPUT TYPE=\"BUTTON\" "
                                       "NAME=\"SAVNUMBTN\"")));
    EXPECT_TRUE(seul.contains(appel));

    // With one, the page receives it once.
    TLDVPageHTML pages;
    pages.Add(std::make_unique<TDVPageHTML>());
    saut->SetTLDVPageHTML(&pages, 0);
    bouton->SetIsVerifAvtSubmit(false);
    bouton->SetAllerA(3);
    const QString html = HTMLDe(liste, TTActBarreNavig::tbnSaveNumPageDans);
    EXPECT_TRUE(html.startsWith(QStringLiteral(" <INPUT")));
    EXPECT_TRUE(html.contains(QStringLiteral("'Q12',3,false)")));
    // Generated a second time on purpose: the page must still hold one hidden field for Q12.
    HTMLDe(liste, TTActBarreNavig::tbnSaveNumPageDans);
    EXPECT_EQ(pages.GetItem(0)->TSLHiddenName.ToQStringList(),
              QStringList{QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"Q12\" VALUE=\"\">")});

    // A question on the break's own page needs no field; an unknown one
    // gives no action.
    bouton->SetNumQuest(1);
    EXPECT_FALSE(HTMLDe(liste, TTActBarreNavig::tbnSaveNumPageDans).contains(QStringLiteral("HIDDEN")));
    // The document has twelve questions, so 40 is not found.
    bouton->SetNumQuest(40);
    EXPECT_FALSE(HTMLDe(liste, TTActBarreNavig::tbnSaveNumPageDans).contains(QStringLiteral("onclick")));

    // The caption is followed by the action's standard text in parentheses, to which tbnAllerA
    // adds its target page.
    EXPECT_EQ(bouton->Information(), QStringLiteral("Garder (Sauvegarder le numéro de page)"));
    TBoutonDVS* aller = liste.Items(liste.Add(TTActBarreNavig::tbnAllerA, QStringLiteral("Aller")));
    aller->SetAllerA(3);
    EXPECT_EQ(aller->Information(), QStringLiteral("Aller (Aller à la page 3)"));
    EXPECT_EQ(aller->InformationDetailleHTML(), QStringLiteral("Aller à la page <b>3</b>"));
    // Pages count from the document when the list does not know them.
    liste.SetNbPage(0);
    EXPECT_EQ(liste.GetNbPage(), 3);
}

TEST(TBoutonDVS, CodeTables)
{
    // The numbers are those written in saved records, so renumbering an action would change the
    // meaning of stored lists. SENDBTN serves codes 6, 8, 10 and 14, so a name alone does not
    // identify an action. Code 0 has a one-space caption, while 21 gives three empty strings.
    const struct
    {
        int code;
        const char* caption;
        const char* nom;
        const char* balise;
    } cas[] = {
        {0, " ", "", ""},
        {1, "Abandonner", "ABORTBTN", ""},
        {2, "Effacer", "DELBTN", ""},
        {3, "Précédent", "PRIORBTN", "[PRIORSAVE]"},
        {4, "Recalculer", "CALCULBTN", ""},
        {5, "Sommaire", "SUMMBTN", ""},
        {6, "Suivant", "SENDBTN", ""},
        {7, "Suspendre", "SUSPBTN", ""},
        {8, "Valider", "SENDBTN", ""},
        {9, "Aller à la page", "GOBTN", "[GOTOPAGE]"},
        {10, "Suivant", "SENDBTN", "[NEXT]"},
        {11, "Précédent", "PRIORBTN", "[PRIOR]"},
        {12, "Recalculer", "CALCULBTN", "[RECALC]"},
        {13, "Annuler", "CANCELBTN", "[CANCEL]"},
        {14, "Envoyer", "SENDBTN", "[SEND]"},
        {15, "Sauvegarder le numéro de page", "SAVNUMBTN", "[SAVENUMPAGE]"},
        {16, "Personnaliser", "PERSOBTN", "[PERSO]"},
        {17, "Imprimer", "IMPBTN", "[PRINT]"},
        {18, "Imprimer en PDF", "IMPBTNPDF", "[PRINTPDF]"},
        {19, "Aller à la page", "GOBTN_A", "[GOTOPAGE_A]"},
        {20, "Fermer la fenêtre", "CLOSEBTN", "[CLOSE]"},
        {21, "", "", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.code);
        const auto action = static_cast<TTActBarreNavig>(c.code);
        EXPECT_EQ(GetCaptionBoutonDV(action), QString::fromUtf8(c.caption));
        EXPECT_EQ(GetNomBoutonDV(action), QString::fromUtf8(c.nom));
        EXPECT_EQ(GetBaliseBoutonDV(action), QString::fromUtf8(c.balise));
    }
}
