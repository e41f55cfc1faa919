// The markup of answer controls: radio and check-box answers, text fields
// and areas, drop-down lists, from documents built by pattern.
#include "documentelements.h"
#include "platform/tstringlist.h"
#include "support/outilsexternes.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/elements/balisesreponses.h"
#include "survey/elements/scriptsobligation.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

namespace {

// A choice question with an all-answer and a none-answer to set.
class TQualiBalises : public TDVQuali
{
public:
    // CreeElementPage finds the class by this name, as the string "TQualiBalises", once
    // RegisterObjetDV has run.
    DECLARE_CLASS_NAME(TQualiBalises, TDVQuali)
    using TDVQuali::TDVQuali;
    // The three overrides hand out public fields, so a test can change a question between two
    // calls without rebuilding the document. For the gap, -1 means "not set" and falls back to the
    // document's value, while 0 is a real setting.
    qint32 EcartCaseLibelle() const override { return FEcart; }
    qint32 RepCocheToutes() const override { return FToutes; }
    qint32 RepExclutToutes() const override { return FAucune; }
    qint32 FEcart = -1;
    qint32 FToutes = -1;
    qint32 FAucune = -1;
};

// Questions 1 and 2 (choice questions) on page 1.
struct DocumentBalises
{
    // Registers the classes first, since the elements are then created by class name. Maj runs
    // once all three elements are in, before a helper reads a question or page number.
    DocumentBalises()
    {
        RegisterElementsPage();
        RegisterObjetDV<TQualiBalises>();
        for (int i = 0; i < 2; ++i)
            doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQualiBalises"), QStringLiteral("C")));
        doc.AddObjetDV(CreeElementPage(doc, QStringLiteral("TQuestionEssai")));
        doc.Maj();
        // The value shows up as width:7px in the markup, which lets the tests tell the document's
        // gap from one set on the question.
        doc.OptionDoc().EcartXCaseReponse = 7;
    }
    // Takes a position in the document counted from 0. Positions 0 and 1 hold a TQualiBalises;
    // position 2 is the TQuestionEssai, which is no valid target here.
    TQualiBalises* Question(int i) { return ElementA<TQualiBalises>(doc, i); }
    // Question i becomes the source of a link of its page.
    void Lie(int i)
    {
        // Adds a new page entry on each call, with the same page number on the entry and on the
        // link. The tests call it once per document, which is why the generated link function ends
        // in _0.
        TLLiaisonQuest* page = doc.OptionDoc().ListPageLiaison().Add();
        page->Nopage = Question(i)->NoPage();
        TLiaisonQuestItem* lien = page->Add();
        lien->SetObjDVSource(Question(i));
        lien->SetNoPage(Question(i)->NoPage());
    }
    TLDVNode doc;
};

// Markup of one radio answer of the first question, with three answers and the label Oui. The
// answer number serves as VALUE too. An empty imageVide gives a form control, and groupeParReponse
// decides whether the field name ends in R1 or in the answer's own number.
QString Radio(DocumentBalises& d, int noReponse, const QString& imageVide = {}, bool ordonnee = false,
              bool groupeParReponse = false)
{
    const int n = d.Question(0)->NoVulQuestion();
    return GetCaseHTMLRadio(false, QString(), n, 0, 3, 1, ordonnee, groupeParReponse,
                            QStringLiteral("Q%1").arg(n), QStringLiteral("gris.gif"),
                            QStringLiteral("coche.gif"), imageVide, QString(), false, &d.doc,
                            QStringLiteral("Oui"), QString::number(noReponse), noReponse);
}

// The check-box counterpart of Radio(), for the same question and the same three answers. With
// script false the result has neither click code nor gap, even though the document still allows
// scripts.
QString Case(DocumentBalises& d, bool script, int noReponse, const QString& imageVide = {})
{
    const int n = d.Question(0)->NoVulQuestion();
    return GetCaseHTMLCheckBox(script, false, QString(), QStringLiteral("Q%1").arg(n),
                               QStringLiteral("gris.gif"), QStringLiteral("coche.gif"), imageVide, 0,
                               QString(), false, &d.doc, QStringLiteral("Oui"), QString::number(noReponse), 3,
                               noReponse, n);
}

// Markup of a text field named Q3. The longest text allowed is largeur times lignes, so 20 and 3
// give 60, and a line count of 0 counts as one line. The fixed 4 and 30 come out as ROWS and COLS
// of an area. When bornes is given, each call appends its length check to it.
QString Zone(int largeur, int lignes, TStringList* bornes = nullptr, bool disabled = false, int format = 0,
             const QString& valeur = {})
{
    return GetHTMLZoneTexte(QStringLiteral("Q3"), QString(), largeur, nullptr, bornes, 4, 30, QString(),
                            format, 0, QString(), 0, valeur, false, false, disabled, true, 20, lignes);
}

} // namespace

TEST(BalisesReponses, IdsAndAnswerArrays)
{
    // A negative last argument leaves the suffix off. Zero is a valid index and gives _0, so the
    // limit lies below zero, not at it.
    EXPECT_EQ(GetIdImageReponse(12, 3, -1), QStringLiteral("img_Q12R3"));
    EXPECT_EQ(GetIdImageReponse(12, 3, 1), QStringLiteral("img_Q12R3_1"));
    EXPECT_EQ(GetIdImageReponse(12, 3, 0), QStringLiteral("img_Q12R3_0"));
    const QString q5 = QStringLiteral("Q5");
    // The first flag asks for direct form fields, and the second then replaces LaForm by
    // document.MRLFLD. With the first flag off the fields are looked up through FindElement,
    // unless the last flag asks for the bare quoted names.
    EXPECT_EQ(GenJvsTableauReponses(q5, 3, true, false, false),
              QStringLiteral("new Array(LaForm.Q5R1,LaForm.Q5R2,LaForm.Q5R3)"));
    EXPECT_EQ(GenJvsTableauReponses(q5, 2, true, true, false),
              QStringLiteral("new Array(document.MRLFLD.Q5R1,document.MRLFLD.Q5R2)"));
    EXPECT_EQ(GenJvsTableauReponses(q5, 3, false, false, false),
              QStringLiteral("new Array(FindElement('Q5R1'),FindElement('Q5R2'),FindElement('Q5R3'))"));
    EXPECT_EQ(GenJvsTableauReponses(q5, 2, false, false, true), QStringLiteral("new Array('Q5R1','Q5R2')"));
}

TEST(BalisesReponses, RadioAnswers)
{
    DocumentBalises d;
    const int n = d.Question(0)->NoVulQuestion();
    const QString nom = QStringLiteral("Q%1").arg(n);
    // One group for the question whatever the answer; its own field with one
    // group per answer.
    for (int r : {1, 3}) {
        SCOPED_TRACE(r);
        // Answer 3 still carries the name ending in R1 and differs by its VALUE. Browsers let
        // radio buttons of one name exclude each other, so a name per answer would allow several
        // choices.
        EXPECT_TRUE(Radio(d, r).contains(
            QStringLiteral("<INPUT TYPE=\"RADIO\" NAME=\"%1R1\" VALUE=\"%2\"").arg(nom).arg(r)));
    }
    EXPECT_TRUE(Radio(d, 3, {}, false, true).contains(QStringLiteral("NAME=\"%1R3\"").arg(nom)));
    // The document's gap between box and label, the question's own when set.
    EXPECT_TRUE(Radio(d, 1).contains(QStringLiteral("<TD><div style=\"width:7px\"></div></TD>")));
    // A gap of 0 drops the div altogether instead of writing a width of 0; setting -1 afterwards
    // brings the document's 7 back.
    d.Question(0)->FEcart = 0;
    EXPECT_FALSE(Radio(d, 1).contains(QStringLiteral("<div style")));
    d.Question(0)->FEcart = -1;
    EXPECT_FALSE(Radio(d, 1).contains(QStringLiteral("onclick")));
    // A link source re-runs its links; ranking puts its check in front.
    d.Lie(0);
    // Without ranking, the link function gets just the form and the clicked control.
    EXPECT_TRUE(Radio(d, 2).contains(QStringLiteral("onclick=\"verif_Q%1_0(this.form,this)\"").arg(n)));
    // With ranking, the link function gets more: the array of all three answers, the field of the
    // clicked answer (R2) and the question's own field. The order matters in the handler,
    // verifOrdonnees being called before the link.
    EXPECT_TRUE(
        Radio(d, 2, {}, true)
            .contains(QStringLiteral("onclick=\"verifOrdonnees(this,%1,3,1);verif_Q%1_0(this.form,new Array("
                                     "FindElement('%2R1'),FindElement('%2R2'),FindElement('%2R3')), "
                                     "FindElement('%2R2'),FindElement('%2'))\"")
                          .arg(n)
                          .arg(nom)));
    // Script handlers off: no click code and no gap.
    d.doc.SetJavaScript(false);
    // The question is still a link source and its gap is back to the document's 7, so what is
    // missing here is due to the document's script switch alone.
    const QString sans = Radio(d, 2);
    EXPECT_FALSE(sans.contains(QStringLiteral("onclick")));
    EXPECT_FALSE(sans.contains(QStringLiteral("<div style")));
    EXPECT_TRUE(sans.startsWith(
        QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD></TD><TD><INPUT")));
    // With the label first the box goes to its right.
    const QString avant =
        GetCaseHTMLRadio(true, QStringLiteral("x"), n, 0, 3, 1, false, false, nom, {}, {}, {}, {}, true,
                         &d.doc, QStringLiteral("Lab"), QStringLiteral("1"), 1);
    // The "x" passed as second argument fills the leading cell, which is empty in the calls made
    // through Radio(). The disabled attribute comes from the true just before the document.
    EXPECT_TRUE(avant.contains(QStringLiteral("<TD>x</TD><TD>Lab</TD><TD><INPUT TYPE=\"RADIO\"")));
    EXPECT_TRUE(avant.contains(QStringLiteral("disabled")));
}

TEST(BalisesReponses, BoxPictures)
{
    DocumentBalises d;
    const int n = d.Question(0)->NoVulQuestion();
    QTemporaryDir dir;
    const QString vide = dir.filePath(QStringLiteral("vide.gif"));
    // An empty file is enough: the picture replaces the control as soon as the file exists.
    QFile f(vide);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A picture that is not there keeps the form control.
    EXPECT_TRUE(
        Radio(d, 2, dir.filePath(QStringLiteral("absent.gif"))).contains(QStringLiteral("TYPE=\"RADIO\"")));
    // The whole string is compared because several parts must agree. The path shrinks to the bare
    // file name, dvsName keeps the group's R1 while dvsRep holds answer 2, and the handler's false
    // marks a single choice, where the check box passes true.
    EXPECT_EQ(
        Radio(d, 2, vide),
        QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD></TD><TD><img src=\"vide.gif\" "
                       "id=\"img_Q%1R2_1\" dvsName=\"Q%1R1\" dvsRep=\"2\" tabindex=\"0\"   "
                       "onclick=\"SelectRepQuali('Q%1R1',this, "
                       "'Q%1',false,'coche.gif','gris.gif')\"></TD><TD><div style=\"width:7px\"></div></TD>"
                       "<TD>Oui</TD></TR></TABLE>")
            .arg(n));
    const QString boite = Case(d, true, 2, vide);
    // A picture cannot carry a form value, so a hidden field named after the answer stands beside
    // it, empty at first. Its dvsImg repeats the id of the picture, and that pairing has to hold.
    // Unlike the radio picture, this id has no index suffix.
    EXPECT_TRUE(
        boite.contains(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"Q%1R2\" VALUE=\"\" dvsImg=\"img_Q%1R2\">"
                                      "<img src=\"vide.gif\" id=\"img_Q%1R2\" dvsName=\"Q%1R2\" dvsRep=\"2\" "
                                      "tabindex=\"0\"")
                           .arg(n)))
        << boite.toStdString();
    // The handler receives the names of all three answers as quoted strings, not as field objects.
    EXPECT_TRUE(boite.contains(
        QStringLiteral(
            "onclick=\"SelectRepQuali(new Array('Q%1R1','Q%1R2','Q%1R3'),this, 'Q%1',true,'coche.gif',"
            "'gris.gif')\"")
            .arg(n)));
    // A picture source of a link: the handler, then the link with the form's
    // fields.
    d.Lie(0);
    // An img has no form property, unlike an input, so the link is called with document.MRLFLD
    // where the form controls use this.form.
    EXPECT_TRUE(Case(d, true, 2, vide)
                    .contains(QStringLiteral(
                                  "'gris.gif');verif_Q%1_0(document.MRLFLD,new Array(document.MRLFLD.Q%1R1,"
                                  "document.MRLFLD.Q%1R2,document.MRLFLD.Q%1R3),this, document.MRLFLD.Q%1)\"")
                                  .arg(n)));
}

TEST(BalisesReponses, CheckBoxClickCode)
{
    DocumentBalises d;
    const int n = d.Question(0)->NoVulQuestion();
    const QString tableau =
        QStringLiteral("new Array(FindElement('Q%1R1'),FindElement('Q%1R2'),FindElement('Q%1R3'))").arg(n);
    // With no link and no all- or none-answer, checkmultiple is the whole click code.
    EXPECT_TRUE(Case(d, true, 1)
                    .contains(QStringLiteral("<INPUT TYPE=\"CHECKBOX\" NAME=\"Q%1R1\" VALUE=\"1\"   "
                                             "onclick=\"checkmultiple(%2,this, formName=Q%1)\">")
                                  .arg(n)
                                  .arg(tableau)));
    const QString sans = Case(d, false, 1);
    EXPECT_FALSE(sans.contains(QStringLiteral("onclick")));
    EXPECT_FALSE(sans.contains(QStringLiteral("<div style")));
    // An all-answer: checkResponses alone, then with the link after it.
    d.Question(0)->FToutes = 3;
    // The text stops before the closing quote of the attribute. Adding the quote proves that
    // nothing follows, and adding the link call proves the order. The first arg() fills each %1
    // with the question number and leaves %2 for the array. The null is the place of the
    // none-answer, still at -1.
    const QString attendu =
        QStringLiteral("onclick=\"checkResponses(%2,this, formName=Q%1,Q%1R3,null,'coche.gif','gris.gif')")
            .arg(n)
            .arg(tableau);
    EXPECT_TRUE(Case(d, true, 1).contains(attendu + u'"')) << Case(d, true, 1).toStdString();
    d.Lie(0);
    EXPECT_TRUE(
        Case(d, true, 1)
            .contains(attendu +
                      QStringLiteral(";verif_Q%1_0(this.form,%2,this, formName=Q%1)\"").arg(n).arg(tableau)));
    // A link without all- or none-answer: the link function alone.
    d.Question(0)->FToutes = -1;
    // The link function takes the place of checkmultiple here instead of following it. The link
    // made above is still in the document.
    EXPECT_TRUE(Case(d, true, 1)
                    .contains(QStringLiteral("onclick=\"verif_Q%1_0(this.form,%2,this, formName=Q%1)\"")
                                  .arg(n)
                                  .arg(tableau)));
}

TEST(BalisesReponses, TextFieldsAndAreas)
{
    // Shared by two of the calls below, so entry 0 belongs to the single line and entry 1 to the
    // area.
    TStringList bornes;
    const QString ligne = Zone(20, 1, &bornes);
    EXPECT_TRUE(ligne.startsWith(QStringLiteral("<INPUT TYPE=\"TEXT\"")));
    EXPECT_TRUE(ligne.contains(QStringLiteral("MAXLENGTH=\"20\""))) << ligne.toStdString();
    EXPECT_TRUE(ligne.contains(QStringLiteral("onblur=\"CheckText(this,20,0);\"")));
    ASSERT_EQ(bornes.Count(), 1);
    // The collected check is the one of onblur with this replaced by LaForm.Q3, so it can run
    // outside the field's own event.
    EXPECT_EQ(bornes[0], QStringLiteral("CheckText(LaForm.Q3,20,0)"));
    // No line count: the width is the maximum.
    EXPECT_TRUE(Zone(15, 0).contains(QStringLiteral("MAXLENGTH=\"15\"")));
    EXPECT_TRUE(Zone(15, 0).contains(QStringLiteral("CheckText(this,15,0)")));
    // Three lines of 20 allow 60 characters. An area is checked by longueur instead of CheckText,
    // and the same 60 has to reach the blur, key-up and key-press handlers.
    const QString zone = Zone(20, 3, &bornes);
    EXPECT_TRUE(
        zone.startsWith(QStringLiteral("<TEXTAREA class=\"TextMulti\" onblur=\"longueur(this,60,0);\"")))
        << zone.toStdString();
    EXPECT_TRUE(zone.contains(
        QStringLiteral("onkeyup=\"Compter(this,60);\" onkeypress=\"Testlength(event,this,60)\"")));
    // These are the display sizes passed by Zone(), independent of the 20 and 3 that set the
    // limit.
    EXPECT_TRUE(zone.contains(QStringLiteral("ROWS=\"4\" COLS=\"30\"")));
    EXPECT_TRUE(zone.endsWith(QStringLiteral("style=\"overflow:auto\"></TEXTAREA>")));
    EXPECT_EQ(bornes[1], QStringLiteral("longueur(LaForm.Q3,60,0)"));
    // Whole numbers and e-mail addresses.
    const QString entier = Zone(5, 1, nullptr, false, 3);
    // The format number is handed on to Traite_Texte, while the key-press filter is a function of
    // its own for each format.
    EXPECT_TRUE(entier.contains(
        QStringLiteral("onkeyup=\"Traite_Texte(this,3)\" onkeypress=\"verifEntier(event)\"")));
    // Format 4 adds its check behind the length check on leaving the field.
    EXPECT_TRUE(Zone(5, 1, nullptr, false, 4)
                    .contains(QStringLiteral("onblur=\"CheckText(this,5,0);Verif_Email(this)\"")));
    // Two lines of 5 give the limit 10. Length and format code share one attribute: the length
    // comes first on key-up, the format filter first on key-press.
    EXPECT_TRUE(
        Zone(5, 2, nullptr, false, 2)
            .contains(QStringLiteral("onkeyup=\"Compter(this,10);Traite_Texte(this,2)\" "
                                     "onkeypress=\"verifAlphabet(event);Testlength(event,this,10)\"")));
    EXPECT_TRUE(Zone(20, 1, nullptr, true).contains(QStringLiteral("disabled")));
    EXPECT_TRUE(Zone(20, 1, nullptr, true).contains(QStringLiteral("style=\"background-color:#CCCCCC\"")));
    // The grey background joins overflow:auto in one style attribute, since HTML parsers ignore a
    // second attribute of the same name.
    EXPECT_TRUE(Zone(20, 3, nullptr, true)
                    .contains(QStringLiteral("style=\"background-color:#CCCCCC;overflow:auto\"")));
}

TEST(BalisesReponses, EnteredTextsAreEscaped)
{
    // A quote ended the VALUE attribute and a closing tag the text area.
    const QString valeur = QStringLiteral("a \"b\" </TEXTAREA><script>x</script> & c");
    // The value holds a quote, a closing tag, a script and a bare ampersand, so each of the two
    // field kinds meets the characters that would end it early.
    const QString ligne = Zone(20, 1, nullptr, false, 0, valeur);
    const QString zone = Zone(20, 3, nullptr, false, 0, valeur);
    TStringList items;
    items.Add(QStringLiteral("x\"y"));
    items.Add(QStringLiteral("<b>"));
    TStringList liste;
    GetHTMLListeDeroulante(liste, items, QStringLiteral("Q4"), QStringLiteral("size=\"2\""),
                           QStringLiteral("cl"), QStringLiteral("f(this)"));
    // A blank option comes before the items, which moves item 0 to option 1. Each item is escaped
    // twice, in VALUE and in the visible text.
    EXPECT_EQ(
        liste.ToQStringList(),
        QStringList({QStringLiteral("<SELECT name=\"Q4\" onchange=\"f(this)\" class=\"cl\" size=\"2\">"),
                     QStringLiteral("<OPTION VALUE=\"\">  </OPTION>"),
                     QStringLiteral("<OPTION VALUE=\"x&quot;y\"> x&quot;y </OPTION>"),
                     QStringLiteral("<OPTION VALUE=\"&lt;b&gt;\"> &lt;b&gt; </OPTION>"),
                     QStringLiteral("</SELECT>")}));
    EXPECT_EQ(GetHTMLBoutonParcourir(QStringLiteral("F1"), 30),
              QStringLiteral("<INPUT TYPE=\"FILE\" NAME=\"F1\" SIZE=\"30\">"));
    // Placed after the plain string comparisons, so those run even where node is absent.
    SKIP_SANS_OUTIL("node");
    // Both fields are named Q3, so F.Q3 is a collection in document order: the single line at 0,
    // the area at 1.
    const TResultatDom r = ExecuteDom(
        QStringLiteral("<html><body><form name=\"MRLFLD\">") + ligne + zone +
            liste.ToQStringList().join(u'\n') + QStringLiteral("</form></body></html>"),
        QStringLiteral("var F=document.MRLFLD;JSON.stringify([F.elements.length,F.Q3[0].value,F.Q3[1].value,"
                       "F.Q4.options[1].value,F.Q4.options[2].text])"));
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    const QJsonArray lu = QJsonDocument::fromJson(r.result.toUtf8()).array();
    // Three elements are the input, the area and the list; a value that broke out of its field
    // would change the count or the texts. The spaces around the option's text are gone because
    // the DOM property text strips them.
    EXPECT_EQ(lu, QJsonArray({3, valeur, valeur, QStringLiteral("x\"y"), QStringLiteral("<b>")}))
        << r.result.toStdString();
}
