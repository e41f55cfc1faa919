/*
 * Writes question elements into a generated page, either as a framed block in the page body or as
 * a row of a question table. GetHTML2Question ties the element to its page, opens a DIV, lets the
 * element write itself, and closes the DIV after the line breaks and the mandatory check.
 * GenTableauQuestion takes sizes, font and colours from the table that precedes the question, then
 * writes the label and answer cells around the element's own entry field. The small functions at
 * the top supply script arguments and look up the current page. Output is appended to string
 * lists, so the order of the calls is the order of the markup.
 */
#include "survey/questions/sortiequestionpage.h"

#include "base/format.h"
#include "base/tobjcss.h"
#include "base/webtext.h"
#include "platform/imagefichier.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/routinesbalisespage.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/popuphint.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdvbase.h"

#include <QImageReader>

QString JvsBooleen(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QSize TailleFichierImage(const QString& Fichier)
{
    // A default QSize is -1 by -1, which Qt reports as invalid, so an empty name can be told from
    // a real picture size.
    if (Fichier.isEmpty())
        return {};
    return TailleImage(ResolveExistingPath(Fichier));
}

TDVPageHTML* PageQuestionEnCours(const TObjetDV& Question)
{
    // The start values matter: if the element sets neither of them, the test below fails and the
    // result is null.
    TLDVPageHTML* pages = nullptr;
    int idx = -1;
    Question.getTLDVPageHTML(pages, idx);
    return pages && idx >= 0 && idx < pages->Count() ? pages->GetItem(idx) : nullptr;
}

QString ClasseReponseQuestion(TObjetDV& Question)
{
    // The blank test comes first, so a style sheet of spaces alone counts as none.
    if (Question.StyleQuest().CSSReponse().trimmed().isEmpty())
        return {};
    return Question.StyleQuest().ObjCSSReponse().SousClasseCSS;
}

QString NomZoneJvsQuestion(const TObjetDV& Question)
{
    // A zone named Z1 comes out as "Z1" with its quotes, while an empty name gives the bare word
    // null, which the script reads as a value and not as a string.
    const QString zone = Question.GetNomZoneCalque();
    return zone.isEmpty() ? QStringLiteral("null") : u'"' + zone + u'"';
}

void AjouteObligatoireQuestion(TObjetDV& Question, TLDVPageHTML* PHtm, int IdxPHtm, const QString& Champ)
{
    // Without a valid page nothing is marked, so the page list is not flagged as mandatory when no
    // check was added.
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return;
    PHtm->IsQuestObligatoire = true;
    // The call stands to the left of the && so that it still runs when an earlier check has set
    // result to false; with the operands swapped, the script would stop checking after the first
    // failure. The question travels with its line as the attached object.
    PHtm->GetItem(IdxPHtm)->TSLOblig.AddObject(
        Format(QStringLiteral("result = verifQuestions (Fo.%s,'%s',false,null,%s,%s,null) && result;"),
               {Champ, Question.GetNomZoneObligatoire(), NomZoneJvsQuestion(Question),
                GetJvsIsCadreObligatoire(&Question)}),
        &Question);
}

void GetHTML2Question(TObjetDVBase& Question, TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm,
                      bool InTableau, bool SelonVoirHTML)
{
    // The page link is set before the range test, so even an early return leaves the element
    // pointing at the list and index it was given.
    Question.SetTLDVPageHTML(PHtm, IdxPHtm);
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return;
    TStringList& corps = PHtm->GetItem(IdxPHtm)->CorpsHTML;
    QString div;
    Question.GetStyleAffichageInitial(div);
    corps.Add(div);
    // The element writes itself even when it is not shown; SelonVoirHTML holds back only the
    // breaks and the mandatory check below.
    Question.GetHTML(Sender, corps, InTableau);
    if (!SelonVoirHTML || Question.VoirHTML()) {
        if (!InTableau && !Question.AffichageConditionnel())
            Question.AjouteSautsDeLigne(corps);
        Question.GenObligatoire(PHtm, IdxPHtm);
    }
    // Every path that opened the DIV reaches this line, which keeps the page body balanced.
    corps.Add(QStringLiteral("</DIV>"));
}

// The six column sizes of a table go to each question inside it.
static void CopieTaillesColonnesQuestion(const TObjetDV& Tableau, TObjetDV& Element)
{
    // These sizes are written into the question itself and remain there after the row is done;
    // GenTableauQuestion reads the widths of both cells from them.
    Element.TailleFirstCol = Tableau.TailleFirstCol;
    Element.TailleAutreColPixel = Tableau.TailleAutreColPixel;
    Element.IsTailleFirstCol = Tableau.IsTailleFirstCol;
    Element.IsTailleAutreColPixel = Tableau.IsTailleAutreColPixel;
    Element.IsUniteFirstColPixel = Tableau.IsUniteFirstColPixel;
    Element.IsUniteAutreColPixel = Tableau.IsUniteAutreColPixel;
}

static const char* AlignementPuceTableauQuestion(TPlaceImageVerti a)
{
    // There is no default case: tvCenter and any value not listed end up as "middle".
    switch (a) {
    case TPlaceImageVerti::tvTop:
        return "top";
    case TPlaceImageVerti::tvBottom:
        return "bottom";
    case TPlaceImageVerti::tvCenter:
        break;
    }
    return "middle";
}

void GenTableauQuestion(TObjetDVBase& Question, TObject* Sender, TStringList& TSL, bool WithLabel,
                        bool WithTR, bool CelluleADroite)
{
    // The document may be null here, when the cast fails; each later use tests for it.
    auto* document = dynamic_cast<TLDVNode*>(Question.DocumentDV());

    // 1. The table's sizes and font.
    const TDVDebTableau* tableau = nullptr;
    // The font is chosen in this order: the table's line font unless the table asks for the
    // default one, the document's answer font, and without a document the question's own font. If
    // none applies, the font stays as constructed.
    TFont police;
    if (document) {
        const int i = document->GetPrevObjetDV(QStringLiteral("TDVDebTableau"), &Question);
        // A negative index or an object of another class leaves the table null, and the question
        // then keeps its own column sizes.
        tableau = i >= 0 ? dynamic_cast<const TDVDebTableau*>(document->GetObjetDV(i)) : nullptr;
        if (tableau)
            CopieTaillesColonnesQuestion(*tableau, Question);
        police.Assign(tableau && !tableau->FontLigneParDefaut ? tableau->FontLigne
                                                              : document->OptionDoc().PoliceRep);
    } else if (Question.Font) {
        police.Assign(*Question.Font);
    }

    // 2. Column colours.
    TColor couleur = 0;
    // Column 0 is the label and column 1 the answer. A column without a colour gives an empty
    // string, so its cell gets no bgcolor attribute.
    const QString couleurLibelle = GetCouleurColonneTableau(tableau, 0, couleur)
                                       ? Format(QStringLiteral(" bgcolor=\"%s\""), {CouleurVersHTML(couleur)})
                                       : QString();
    const QString couleurReponse = GetCouleurColonneTableau(tableau, 1, couleur)
                                       ? Format(QStringLiteral(" bgcolor=\"%s\""), {CouleurVersHTML(couleur)})
                                       : QString();

    // 3. The display condition's field.
    const bool conditionnel = Question.AffichageConditionnel() && document;
    const int noQuestion = Question.NoVulQuestion();
    int premier = TSL.Count();
    if (conditionnel) {
        // The document decides which key finds the condition: the element's absolute index or its
        // question number.
        const QString condition = document->ConditionAffichage(
            document->AffCondIndexAbsolu() ? Question.AbsoluteIndex() : noQuestion);
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"TESTQ%d\" VALUE=\"%s\">"),
                       {noQuestion, EchappeAttributPopupHint(condition)}));
        premier = TSL.Count();
    }

    // 4.
    if (WithTR) {
        // The hint is escaped twice because it is nested twice: first as a script string, then as
        // the HTML attribute that holds the script.
        const QString information = Question.InformationQuestion();
        if (!information.trimmed().isEmpty() && document && document->UseBulleAideInformation())
            TSL.Add(
                Format(QStringLiteral("<TR onMouseOver=\"PopupHint('%s')\" onMouseOut=\"ClosePopupHint()\">"),
                       {EchappeAttributPopupHint(EchappeChaineJvs(information, false))}));
        else
            TSL.Add(QStringLiteral("<TR>"));
    }

    // 5. The label cell.
    if (WithLabel) {
        // A first column size of 30 gives WIDTH=30 in pixels or WIDTH=30% otherwise; a size of
        // zero or less gives no width.
        QString largeur;
        if (Question.TailleFirstCol > 0)
            largeur = Format(Question.IsUniteFirstColPixel ? QStringLiteral(" WIDTH=%d")
                                                           : QStringLiteral(" WIDTH=%d%%"),
                             {Question.TailleFirstCol});
        TSL.Add(QStringLiteral("<TD") + largeur + couleurLibelle + u'>');
        const QString puce = Question.UsePuceTableau() ? Question.PuceTableau() : QString();
        // The bullet must exist on disk here, but only its file name goes into the page.
        const bool avecPuce = !puce.isEmpty() && FileExists(puce);
        // The bullet and the label share a nested table; the same flag closes it after the label,
        // so both tests must stay in step.
        if (avecPuce) {
            TSL.Add(QStringLiteral("<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"1\">"));
            TSL.Add(QStringLiteral("<TR>"));
            TSL.Add(Format(QStringLiteral("<TD valign=\"%s\"><IMG SRC=\"%s\"></TD>"),
                           {QString::fromLatin1(AlignementPuceTableauQuestion(Question.AlignPuceQuest())),
                            ExtractFileName(puce)}));
            TSL.Add(QStringLiteral("<TD>"));
        }
        TSL.Add(FormatTextePoliceHTML(police, Question.GetTextHTML()));
        if (avecPuce)
            FermeTableauHTML(TSL);
        TSL.Add(QStringLiteral("</TD>"));
    } else {
        // The empty cell keeps the answer in the second column when no label is wanted.
        TSL.Add(QStringLiteral("<TD>&nbsp;</TD>"));
    }

    // 6. The answer cell.
    const QString largeur = Question.IsUniteAutreColPixel
                                ? Format(QStringLiteral(" WIDTH=%d"), {Question.TailleAutreColPixel})
                                : QString();
    // The answer cell gets a width only when its size is in pixels; otherwise the attribute is
    // left out.
    TSL.Add(QStringLiteral("<TD") + largeur + couleurReponse +
            (CelluleADroite ? QStringLiteral(" align=\"right\">") : QStringLiteral(">")));
    if (!CelluleADroite)
        TSL.Add(QStringLiteral("<LEFT>"));
    Question.GetRepresentSaisieHTML(Sender, TSL);
    TSL.Add(QStringLiteral("</TD>"));

    // 7. and 8.
    if (WithTR)
        TSL.Add(QStringLiteral("</TR>"));
    // Wrapping comes last because it needs the final line count. The range runs from the first
    // line after the hidden field to the last one written, so it takes in the TR tags when there
    // are any.
    if (conditionnel)
        EncadreAffichageConditionnelJvs(TSL, premier, TSL.Count() - 1, noQuestion, document);
}
