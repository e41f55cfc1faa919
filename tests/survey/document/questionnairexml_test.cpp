/*
 * Checks the import of a questionnaire written in XML: questions, page breaks, tables, language,
 * options, fonts, links and quotas. Most tests write a short text to a temporary file through
 * Importe(), load it with LoadXML and inspect the resulting document. Two others call the readers
 * for fonts and quota elements directly on a parsed tag. The cases lean towards missing or
 * malformed input, to fix which parts are ignored, which take a default and which leave the rest
 * of the import intact.
 */
#include <gtest/gtest.h>

#include "base/langues.h"
#include "base/t_tagparser.h"
#include "fixturedocument.h"
#include "optiondocsessai.h"
#include "platform/tfont.h"
#include "survey/document/dossierbasedocument.h"
#include "survey/document/questionnairexml.h"
#include "survey/document/tboutondvs.h"
#include "survey/document/tcombinaison.h"
#include "survey/document/tgroupequota.h"
#include "survey/document/tlescouples.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class QuestionnaireXML : public FixtureDocument
{
protected:
    // Writes the text in UTF-8 and imports it.
    bool Importe(TLDVNode& doc, const char* xml)
    {
        // The name is the same for each import, hence the truncation: a shorter text must not keep
        // the end of the previous one. Closing the file before LoadXML makes sure the text has
        // reached it.
        const QString fichier = dossier.filePath(QStringLiteral("enquete.xml"));
        QFile f(fichier);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
        f.close();
        return doc.LoadXML(fichier);
    }
};

TEST_F(QuestionnaireXML, QuestionsAndTheirAnswers)
{
    TLDVNode doc;
    // The four questions give two elements besides the closing one: those with an unknown type or
    // no type are skipped without failing the import.
    const bool lu = Importe(doc, R"(<Survey name="Enquête">
  <Questions>
    <Question><Type>Quali</Type><Texte>Votre âge ?</Texte>
      <Responses><Response>Moins de 30</Response><Response>30 à 60</Response><Response>Plus</Response>
      </Responses></Question>
    <Question><Type>Inexistant</Type><Texte>Perdue</Texte></Question>
    <Question><Texte>Sans type</Texte></Question>
    <Question><Type>InsertTexte</Type></Question>
  </Questions>
</Survey>)");
    EXPECT_TRUE(lu);
    EXPECT_EQ(doc.OptionDoc().TitreDocument(), QStringLiteral("Enquête")) << "UTF-8 decoded";
    // The document takes the path of the XML file with the extension changed to dvs, so it does
    // not keep the name of its source.
    EXPECT_EQ(doc.Fichier(), dossier.filePath(QStringLiteral("enquete.dvs")));

    // Question, its four answers, the inserted text, the closing element.
    ASSERT_EQ(doc.Count(), 7);
    TObjetDV* question = doc.GetObjetDV(0);
    EXPECT_EQ(question->ClassName(), QStringLiteral("TDVQuali"));
    EXPECT_EQ(question->Libelle(), QStringLiteral("Votre âge ?"));
    // The file gives three answers; the fourth is the empty one added to a choice question.
    ASSERT_EQ(question->Count(), 4);
    EXPECT_EQ(question->Fils(0)->Libelle(), QStringLiteral("Moins de 30"));
    EXPECT_EQ(question->Fils(2)->Libelle(), QStringLiteral("Plus"));
    EXPECT_TRUE(question->Fils(3)->Libelle().isEmpty());
    EXPECT_EQ(doc.GetObjetDV(5)->ClassName(), QStringLiteral("TDVInsertTexte"));
    EXPECT_TRUE(doc.GetObjetDV(5)->Libelle().isEmpty()) << "no Texte: empty label";
    TObjetDV* fin = doc.GetObjetDV(6);
    EXPECT_EQ(fin->ClassName(), QStringLiteral("TDVQuali"));
    EXPECT_EQ(fin->Count(), 0);
    // Quick adding must be off again once the import has ended.
    EXPECT_FALSE(doc.QuickAddODV());
}

TEST_F(QuestionnaireXML, SubQuestionnaireTakesItsLabelFromLibelle)
{
    TLDVNode doc;
    // This type reads Libelle and ignores Texte, which is present here with another value to prove
    // it.
    Importe(doc, R"(<Survey><Questions>
    <Question><Type>SousQuestionnaireV2</Type><Texte>non</Texte><Libelle>Enfants</Libelle></Question>
    </Questions></Survey>)");
    ASSERT_GE(doc.Count(), 1);
    EXPECT_EQ(doc.GetObjetDV(0)->Libelle(), QStringLiteral("Enfants"));
}

TEST_F(QuestionnaireXML, PageBreakButtonsAndConditions)
{
    TLDVNode doc;
    // The second Suivant button has no caption and must not erase "Continuer", given by the first.
    // SautDePage and CondSautDePage are both supplied because the test also expects FConditionsXML
    // to be set.
    Importe(doc, R"(<Survey><Questions>
    <Question><Type>SautDePage</Type>
      <Buttons><Button type="Suivant">Continuer</Button><Button type="SaveNumPageDans">Garder</Button>
        <Button type="Suivant"></Button></Buttons>
      <SautDePage/><CondSautDePage mode="1"></CondSautDePage>
    </Question></Questions></Survey>)");
    auto* saut = dynamic_cast<TDVSautDePage*>(doc.GetObjetDV(0));
    ASSERT_NE(saut, nullptr);
    TLBoutonDVS& boutons = *saut->FBoutons;
    // The default bar's five buttons, one more for the new action.
    ASSERT_EQ(boutons.Count(), 6);
    const int suivant = boutons.IndexOfAction(TTActBarreNavig::tabSuivant);
    ASSERT_GE(suivant, 0);
    EXPECT_EQ(boutons.Items(suivant)->GetCaption(), QStringLiteral("Continuer"));
    EXPECT_FALSE(boutons.GetVisibleAction(TTActBarreNavig::tabPrecedent)) << "every button hidden first";
    EXPECT_GE(boutons.IndexOfAction(TTActBarreNavig::tbnSaveNumPageDans), 0);
    EXPECT_GT(saut->FConditionsXML, 0);
    // The appended button must belong to this bar like the default ones.
    EXPECT_EQ(boutons.Items(5)->Owner(), &boutons);
}

TEST_F(QuestionnaireXML, TableControls)
{
    TLDVNode doc;
    Importe(doc, R"(<Survey><Questions>
    <Question><Type>DebTableau</Type><ControlesRep>
      <ControleRepItem Min="1" Max="3" Score="5" Rep="2"/>
      <ControleRepItem Min="x" Rep="4"/>
    </ControlesRep></Question></Questions></Survey>)");
    auto* tableau = dynamic_cast<TDVDebTableau*>(doc.GetObjetDV(0));
    ASSERT_NE(tableau, nullptr);
    // Self-closing items have no closing tag: none is read.
    EXPECT_EQ(tableau->FControles.Count(), 0);

    // Same items with explicit closing tags, loaded in a second document: only the way of closing
    // them differs from the case above.
    TLDVNode autre;
    Importe(autre, R"(<Survey><Questions>
    <Question><Type>DebTableau</Type><ControlesRep>
      <ControleRepItem Min="1" Max="3" Score="5" Rep="2"></ControleRepItem>
      <ControleRepItem Min="x" Rep="4"></ControleRepItem>
    </ControlesRep></Question></Questions></Survey>)");
    tableau = dynamic_cast<TDVDebTableau*>(autre.GetObjetDV(0));
    ASSERT_NE(tableau, nullptr);
    ASSERT_EQ(tableau->FControles.Count(), 2);
    const TControleRepTableauItem* premier = tableau->FControles.Items(0);
    EXPECT_EQ(premier->NbMiniRep, 1);
    EXPECT_EQ(premier->NbMaxiRep, 3);
    EXPECT_EQ(premier->Score, 5.0);
    EXPECT_EQ(premier->NumReponse, 2);
    // A minimum that is not a number becomes -1 and does not reject the item: its answer number,
    // 4, is still read.
    EXPECT_EQ(tableau->FControles.Items(1)->NbMiniRep, -1);
    EXPECT_EQ(tableau->FControles.Items(1)->NumReponse, 4);
}

TEST_F(QuestionnaireXML, ReferenceLanguage)
{
    struct Cas
    {
        const char* valeur;
        QString attendu;
    };
    // The value may be a numeric identifier, with blanks around it, or the three-letter code
    // itself. An empty or unknown one leaves the document on FRA.
    const Cas cas[] = {
        {"1033", GetExtLangue(1033)},
        {"ENG", QStringLiteral("ENG")},
        {" 2057 ", QStringLiteral("ENG")},
        {"", QStringLiteral("FRA")},
        {"999999", QStringLiteral("FRA")}, // an unknown identifier changes nothing
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.valeur);
        TLDVNode doc;
        Importe(doc, QStringLiteral("<Survey LangueRef=\"%1\"></Survey>").arg(QLatin1String(c.valeur)).toUtf8());
        EXPECT_EQ(doc.LangueReference(), c.attendu);
    }
    EXPECT_FALSE(GetExtLangue(1033).isEmpty());
}

TEST_F(QuestionnaireXML, OptionsAndFonts)
{
    TLDVNode doc;
    const bool lu = Importe(doc, R"(<Survey><Options>
    <Option multirep="1">MotDePasse</Option>
    <Option value="1">isdocsubmit</Option>
    <Option font-family="Georgia" font-size="14" color="255,0,0" attribs="bi">PoliceTitre</Option>
    <Option color="255,x,0" attribs="">PoliceRep</Option>
    <Option font-family="Verdana">PoliceAutre</Option>
    <Option color="0,255">PoliceNum</Option>
  </Options></Survey>)");
    // False does not mean that nothing was read: without questions the result is false, yet the
    // options below have been applied.
    EXPECT_FALSE(lu);
    TOptionDoc& options = doc.OptionDoc();
    EXPECT_TRUE(options.GestionParMotdePasse);
    // The multirep attribute of the password option sets a second option, so one element changes
    // two fields.
    EXPECT_TRUE(options.RemplirPlusieursFois);
    // The option is written in lower case in the text, so names are matched without regard to
    // case.
    EXPECT_TRUE(options.IsDocSubmit);
    EXPECT_EQ(options.PoliceTitre.Name(), QStringLiteral("Georgia"));
    EXPECT_EQ(options.PoliceTitre.Size(), 14);
    EXPECT_EQ(options.PoliceTitre.Color(), RGBColor(255, 0, 0));
    EXPECT_EQ(options.PoliceTitre.Style(), TFontStyles(TFontStyle::fsBold | TFontStyle::fsItalic));
    EXPECT_EQ(options.PoliceRep.Color(), TFont().Color()) << "a colour with a bad part";
    EXPECT_EQ(options.PoliceRep.Style(), TFontStyles()) << "a present style empties the style";
    EXPECT_EQ(options.PoliceQues.Name(), QStringLiteral("Verdana")) << "unknown font names set the question font";
    EXPECT_EQ(options.PoliceNum.Color(), TFont().Color()) << "two parts: no colour";
}

// Reads font settings from the attributes of a tag. The result tells whether a font attribute was
// present, not whether its value was usable.
TEST_F(QuestionnaireXML, LitPoliceBaliseXML)
{
    struct Cas
    {
        const char* balise;
        bool present;
        const char* nom;
        int taille;
        TColor couleur;
        TFontStyles style;
    };
    const TFont defaut;
    // An empty name or a size that is not a number keeps the font's own value, though the tag
    // still counts as present. The font-family attribute does not set the name here, while
    // font-size does set the size. Colour parts are reduced to a byte: 300 gives 44, -1 gives 255
    // and $10 is hexadecimal for 16.
    const Cas cas[] = {
        {"<Q font=\"Tahoma\" txtsize=\"9\" fgcolor=\"0,0,255\" txtformat=\"us\">", true, "Tahoma", 9,
         RGBColor(0, 0, 255), TFontStyle::fsUnderline | TFontStyle::fsStrikeOut},
        {"<Q font-family=\"Tahoma\" font-size=\"12\">", true, "Arial", 12, defaut.Color(), {}},
        {"<Q fgcolor=\"300,-1,$10\">", true, "Arial", defaut.Size(), RGBColor(300 % 256, 255, 16), {}},
        {"<Q font=\"\" txtsize=\"grand\">", true, "Arial", defaut.Size(), defaut.Color(), {}},
        {"<Q src=\"x.png\">", false, "Arial", defaut.Size(), defaut.Color(), {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.balise);
        T_TagParser tp;
        tp.LoadFromString(QString::fromLatin1(c.balise));
        TFont police;
        // Index 0 is the first tag of the parsed text, the only one in these cases.
        EXPECT_EQ(LitPoliceBaliseXML(police, tp, 0), c.present);
        EXPECT_EQ(police.Name(), QLatin1String(c.nom));
        EXPECT_EQ(police.Size(), c.taille);
        EXPECT_EQ(police.Color(), c.couleur);
        EXPECT_EQ(police.Style(), c.style);
    }
}

TEST_F(QuestionnaireXML, LinksAndQuotasWithoutQuestions)
{
    TLDVNode doc;
    const bool lu = Importe(doc, R"(<Survey name="Liens">
  <Liaisons>
    <Liaison page="2" src="4" rep="1" dst="7" type="obligatoire">x</Liaison>
    <Liaison page="2" src="5" type="Autre">x</Liaison>
    <Liaison page="deux" src="5">x</Liaison>
    <Liaison page="3" src="5"></Liaison>
  </Liaisons>
</Survey>
<Quotas>
  <Quota name="Ville" questions="3-abc-7">
    <Combinaison effectif="40"><Element>Q3R1</Element><Element>Q7</Element><Element>Qx</Element></Combinaison>
    <Combinaison effectif="n"></Combinaison>
  </Quota>
  <Quota name="Vide"></Quota>
</Quotas>)");
    EXPECT_FALSE(lu);
    EXPECT_EQ(doc.Count(), 0) << "no closing element without questions";

    TListPageLiaison& pages = doc.OptionDoc().ListPageLiaison();
    // Of the four links, the one with page "deux" and the one without content are dropped. The
    // remaining two share page 2, so a single page is created.
    ASSERT_EQ(pages.Count(), 1);
    TLLiaisonQuest* page = pages.GetItemPage(2);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Count(), 2);
    TLiaisonQuestItem* lien = page->Items(0);
    // The dst attribute alone makes the destination a question; the link is read even though the
    // document has no question 7.
    EXPECT_TRUE(lien->IsQuestDest());
    EXPECT_EQ(lien->SrceRepInt, 1);
    EXPECT_EQ(lien->Liaison(), TTypeLiaison::tlObligatoire);
    // An unknown type does not reject the link, it only leaves it without an action.
    EXPECT_EQ(page->Items(1)->Liaison(), TTypeLiaison::tlNone);

    // The quotas stand after the closing Survey tag and are still found; a group without content
    // is kept as an empty one.
    TListeQuota& quotas = doc.ListeQuota();
    ASSERT_EQ(quotas.Count(), 2);
    const TGroupeQuota* ville = quotas.GetItem(0);
    EXPECT_EQ(ville->Titre, QStringLiteral("Ville"));
    // The list "3-abc-7" is split at the dashes and the part that is not a number is left out,
    // giving 3 and 7.
    ASSERT_EQ(ville->LesQuestions().Count(), 2);
    EXPECT_EQ(ville->LesQuestions().GetEntier(0), 3);
    EXPECT_EQ(ville->LesQuestions().GetEntier(1), 7);
    ASSERT_EQ(ville->LesCombinaisons().Count(), 2);
    const TCombinaison* c = ville->LesCombinaisons().GetItem(0);
    EXPECT_EQ(c->Quantite, 40);
    ASSERT_EQ(c->Count(), 3);
    // Each Element adds a pair even when its text cannot be read: Q3R1 gives 3 and 1, while Q7 and
    // Qx give -1 for both.
    const std::pair<qint32, qint32> attendus[] = {{3, 1}, {-1, -1}, {-1, -1}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(c->GetItem(k)->Question, attendus[k].first) << k;
        EXPECT_EQ(c->GetItem(k)->Reponse, attendus[k].second) << k;
    }
    // The combination is kept although its quantity "n" is no number; the quantity is then 0.
    EXPECT_EQ(ville->LesCombinaisons().GetItem(1)->Quantite, 0);
    EXPECT_EQ(quotas.GetItem(1)->LesCombinaisons().Count(), 0);
}

TEST_F(QuestionnaireXML, PairTexts)
{
    struct Cas
    {
        const char* texte;
        qint32 question;
        qint32 reponse;
    };
    // The question number is taken only when an R follows, so "Q12" gives -1 where "Q1R" gives 1.
    // The answer is what comes after the R, and is -1 when nothing does. Signs and $ hexadecimal
    // are accepted: "Q-2R$A" gives -2 and 10.
    const Cas cas[] = {
        {"Q12R3", 12, 3}, {"Q12", -1, -1}, {"R5", -1, 5}, {"Q-2R$A", -2, 10}, {"Q1R", 1, -1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        T_TagParser tp;
        // The leading x tag puts Element at index 1, the start position passed to LitElementXML
        // below.
        tp.LoadFromString(QStringLiteral("<x><Element>%1</Element>").arg(QLatin1String(c.texte)));
        auto combinaison = New<TCombinaison>();
        LitElementXML(tp, 1, 3, *combinaison);
        ASSERT_EQ(combinaison->Count(), 1);
        EXPECT_EQ(combinaison->GetItem(0)->Question, c.question);
        EXPECT_EQ(combinaison->GetItem(0)->Reponse, c.reponse);
    }
}

TEST_F(QuestionnaireXML, LinksAreLookedForUpToTheEndOfTheOptions)
{
    TLDVNode doc;
    Importe(doc, R"(<Survey><Options><Option value="1">IsDocSubmit</Option></Options>
  <Liaisons><Liaison page="1" src="1">x</Liaison></Liaisons></Survey>)");
    // The same kind of link is read when the text has no Options. Here the options end before the
    // Liaisons element, so the search stops too early to reach it.
    EXPECT_EQ(doc.OptionDoc().ListPageLiaison().Count(), 0);
}

TEST_F(QuestionnaireXML, NothingToRead)
{
    TLDVNode doc;
    // The document is filled first, so that the count of 0 after the failed import proves the old
    // content was removed.
    Construit(doc, "Q");
    EXPECT_FALSE(Importe(doc, "<Enquete><Questions></Questions></Enquete>"));
    EXPECT_EQ(doc.Count(), 0) << "the document was cleared";
    // A file that does not exist and an empty one both give false; neither may stop the test by
    // raising an error.
    EXPECT_FALSE(doc.LoadXML(dossier.filePath(QStringLiteral("absent.xml"))));
    EXPECT_FALSE(Importe(doc, ""));
    // Questions none of which makes an element: no closing element either.
    EXPECT_FALSE(Importe(doc, "<Survey><Questions><Question><Type>Rien</Type></Question></Questions></Survey>"));
    EXPECT_EQ(doc.Count(), 0);
}

} // namespace
