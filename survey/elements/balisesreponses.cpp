/*
 * Builds as strings the HTML input controls of a survey page: answer boxes, text fields, drop-down
 * lists and file inputs. The two box functions follow one path: they look for a picture to stand
 * in for the box, assemble the click code from the question's links and options, then lay control
 * and label out in a small table. The text field function gathers key and blur handlers first and
 * turns them into tag attributes afterwards, also handing its length checks to the caller's list
 * when one is given. Nothing is kept between calls; what varies comes from the arguments and the
 * document.
 */
#include "survey/elements/balisesreponses.h"

#include "base/format.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/scriptsobligation.h"
#include "survey/model/iquestionaidesaisie.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tobjetdv.h"
#include "survey/scripts/liaisonsquestions.h"

#include <QStringList>

namespace {

// The answer is a picture only when the unchecked picture can be found.
bool ImageCaseExiste(TLDVNode* Document, const QString& Image)
{
    // An empty name means the designer chose no picture, so the normal box is drawn. Without a
    // document the name is tested as a plain path.
    if (Image.isEmpty())
        return false;
    return FileExists(Document ? Document->GetCheminFichierDocument(Image) : Image);
}

QString ReferenceImageCase(TLDVNode* Document, const QString& Image)
{
    // An empty name stays empty instead of being turned into a URL, so the scripts receive '' for
    // a picture that was not set.
    return Image.isEmpty() ? QString() : GetUrlRessource(Document, Image);
}

// The source number of the first answer link of the question's page whose
// source is that question; -1 when it is none's source.
int SourceLiaisonReponse(TLDVNode* Document, const TObjetDV* Question)
{
    // Callers test for a result of 0 or more, so a missing document, a missing question and a page
    // without links all end up as "no link code".
    if (!Document || !Question)
        return -1;
    TLLiaisonQuest* liens = Document->OptionDoc().ListPageLiaison().GetItemPage(Question->NoPage());
    if (!liens)
        return -1;
    const int i = liens->IndexOfSrce(Question->NoVulQuestion(), 0);
    return i < 0 ? -1 : liens->Items(i)->IndexSrce();
}

// The box-to-label gap of the question, the document's when the question
// keeps the default.
int EcartCaseReponse(TLDVNode* Document, const TObjetDV* Question)
{
    // A null question, or one that is not an IQuestionQuali, counts as keeping the default -1. If
    // there is no document either, -1 is returned and TableReponse then leaves the spacer out.
    const auto* quali = dynamic_cast<const IQuestionQuali*>(Question);
    const int ecart = quali ? quali->EcartCaseLibelle() : -1;
    if (ecart != -1 || !Document)
        return ecart;
    return Document->OptionDoc().EcartXCaseReponse;
}

// Lays out the leading cell, the first item, an optional spacer and the second item. With
// LibelleAvant true and Ecart 5 the order is leading cell, label, 5px gap, control; with false,
// label and control swap. An Ecart of 0 or -1 produces no spacer cell.
QString TableReponse(bool LibelleAvant, const QString& CelluleAvant, const QString& Controle,
                     const QString& Libelle, int Ecart)
{
    const QString espace =
        Ecart >= 1 ? Format(QStringLiteral("<TD><div style=\"width:%dpx\"></div></TD>"), {Ecart}) : QString();
    return Format(
        QStringLiteral("<TABLE cellpadding=\"0\" cellspacing=\"0\"><TR><TD>%s</TD><TD>%s</TD>%s<TD>%s</TD>"
                       "</TR></TABLE>"),
        {CelluleAvant, LibelleAvant ? Libelle : Controle, espace, LibelleAvant ? Controle : Libelle});
}

// Values come from the designer: a quote would end the attribute.
QString AttributHTML(const QString& Texte)
{
    // toHtmlEscaped converts the double quote, the ampersand and the angle brackets but not the
    // apostrophe, so the result must sit in an attribute delimited by double quotes.
    return Texte.toHtmlEscaped();
}

// Fills the tail of a box tag; parts that do not apply leave blanks, which HTML ignores. Clic goes
// unescaped between double quotes, which is why the handlers built below quote their own strings
// with apostrophes.
QString AttributsFinCase(bool Disabled, const QString& ClasseCSS, const QString& Clic)
{
    return Format(QStringLiteral("%s %s %s"),
                  {Disabled ? QStringLiteral("disabled") : QString(),
                   ClasseCSS.isEmpty() ? QString() : Format(QStringLiteral("class=\"%s\""), {ClasseCSS}),
                   Clic.isEmpty() ? QString() : Format(QStringLiteral("onclick=\"%s\""), {Clic})});
}

} // namespace

// Question 12, answer 3 gives img_Q12R3, and with Extra 2 img_Q12R3_2. The radio version passes
// its column, since an ordered question can show one answer in several columns and ids must be
// unique in a page; the check box version passes -1.
QString GetIdImageReponse(int NoQuestion, int NoReponse, int Extra)
{
    QString id = Format(QStringLiteral("img_Q%dR%d"), {NoQuestion, NoReponse});
    if (Extra >= 0)
        id += Format(QStringLiteral("_%d"), {Extra});
    return id;
}

// The click code depends on the document's JavaScript setting. Without it no handler is written
// and the gap stays 0, so label and control touch.
QString GetCaseHTMLRadio(bool LibelleAvant, const QString& CelluleAvant, int NoQuestion, int IndexQuestion,
                         int NbReponses, int Colonne, bool Ordonnee, bool GroupeParReponse,
                         const QString& NomHTML, const QString& ImageDisabled, const QString& ImageChecked,
                         const QString& ImageUnchecked, const QString& ClasseCSS, bool Disabled,
                         TLDVNode* Document, const QString& LibelleHTML, const QString& Valeur, int NoReponse)
{
    const bool image = ImageCaseExiste(Document, ImageUnchecked);
    const bool script = Document && Document->JavaScript();
    QString clic;
    int ecart = 0;
    if (script) {
        // A negative IndexQuestion means the caller knows just the question number, so the
        // position is looked up. This same index ends the link function's name: source 12 at index
        // 7 calls verif_Q12_7.
        const int index =
            IndexQuestion >= 0 ? IndexQuestion : Document->IndexOfNoVulQuestion(NoQuestion, nullptr);
        const TObjetDV* question = Document->GetObjetDV(index);
        ecart = EcartCaseReponse(Document, question);
        const int source = SourceLiaisonReponse(Document, question);
        if (source >= 0) {
            // An unordered question passes the clicked control itself. An ordered one passes the
            // list of answers, the element of this answer and the element bearing the bare
            // question name.
            if (!Ordonnee)
                clic = Format(QStringLiteral("verif_Q%d_%d(this.form,this)"), {source, index});
            else
                clic = Format(
                    QStringLiteral("verif_Q%d_%d(this.form,%s, FindElement('%sR%d'),FindElement('%s'))"),
                    {source, index, GenJvsTableauReponses(NomHTML, NbReponses, false, false, false), NomHTML,
                     NoReponse, NomHTML});
        }
        // Puts code in front of what is already there, so the handler is built from last to first.
        // An ordered picture box with a link ends up running SelectRepQuali, then
        // verifOrdonneesModeleCase, then the verif_Q function; moving these blocks changes the
        // order at run time.
        auto devant = [&clic](const QString& code) { clic = clic.isEmpty() ? code : code + u';' + clic; };
        if (Ordonnee)
            devant(
                Format(QStringLiteral("%s(this,%d,%d,%d)"),
                       {image ? QStringLiteral("verifOrdonneesModeleCase") : QStringLiteral("verifOrdonnees"),
                        NoQuestion, NbReponses, Colonne}));
        if (image) {
            const QString checked = ReferenceImageCase(Document, ImageChecked);
            const QString disabled = ReferenceImageCase(Document, ImageDisabled);
            if (Ordonnee)
                devant(Format(QStringLiteral("SelectRepQuali('%sR%d',this, 'Q%d',false,'%s','%s')"),
                              {NomHTML, NoReponse, NoQuestion, checked, disabled}));
            else
                devant(Format(QStringLiteral("SelectRepQuali('%sR1',this, 'Q%d',false,'%s','%s')"),
                              {NomHTML, NoQuestion, checked, disabled}));
        }
    }
    // Radio buttons sharing a name exclude each other. With NomHTML Q5 and answer 3, grouping by
    // answer gives Q5R3, so the choice is made within that answer's row; otherwise every answer is
    // named Q5R1 and one is chosen for the whole question.
    const QString nom = GroupeParReponse ? Format(QStringLiteral("%sR%d"), {NomHTML, NoReponse})
                                         : Format(QStringLiteral("%sR1"), {NomHTML});
    const QString fin = AttributsFinCase(Disabled, ClasseCSS, clic);
    QString controle;
    // A box drawn as a picture takes the focus as a box does: Tab reaches
    // it, Space or Enter ticks it (the page script's FmToucheCaseImage).
    if (image)
        controle = Format(
            QStringLiteral("<img src=\"%s\" id=\"%s\" dvsName=\"%s\" dvsRep=\"%s\" tabindex=\"0\" %s>"),
            {ReferenceImageCase(Document, ImageUnchecked), GetIdImageReponse(NoQuestion, NoReponse, Colonne),
             nom, AttributHTML(Valeur), fin});
    else
        controle = Format(QStringLiteral("<INPUT TYPE=\"RADIO\" NAME=\"%s\" VALUE=\"%s\" %s>"),
                          {nom, AttributHTML(Valeur), fin});
    return TableReponse(LibelleAvant, CelluleAvant, controle, LibelleHTML, ecart);
}

// Here the caller decides through Script whether handlers are written, where the radio version
// asks the document. The click code is chosen among three pieces: the basic handler, the tick-all
// or exclude-all handler, and the link function.
QString GetCaseHTMLCheckBox(bool Script, bool LibelleAvant, const QString& CelluleAvant,
                            const QString& NomHTML, const QString& ImageDisabled, const QString& ImageChecked,
                            const QString& ImageUnchecked, int IndexQuestion, const QString& ClasseCSS,
                            bool Disabled, TLDVNode* Document, const QString& LibelleHTML,
                            const QString& Valeur, int NbReponses, int NoReponse, int NoQuestion)
{
    const bool image = ImageCaseExiste(Document, ImageUnchecked);
    const QString checked = ReferenceImageCase(Document, ImageChecked);
    const QString disabled = ReferenceImageCase(Document, ImageDisabled);
    const QString recherche = GenJvsTableauReponses(NomHTML, NbReponses, false, false, false);
    const QString noms = GenJvsTableauReponses(NomHTML, NbReponses, false, false, true);
    const TObjetDV* question = Document ? Document->GetObjetDV(IndexQuestion) : nullptr;
    QString clic;
    int ecart = 0;
    if (Script) {
        ecart = EcartCaseReponse(Document, question);
        // In JavaScript an argument written formName=Q3 also assigns the variable formName before
        // passing its value, so it is more than a label for the reader.
        const QString base =
            image ? Format(QStringLiteral("SelectRepQuali(%s,this, '%s',true,'%s','%s')"),
                           {noms, NomHTML, checked, disabled})
                  : Format(QStringLiteral("checkmultiple(%s,this, formName=%s)"), {recherche, NomHTML});
        QString toutesAucune;
        if (const auto* quali = dynamic_cast<const IQuestionQuali*>(question)) {
            // Turns an answer number into a script argument, -1 becoming null. With NomHTML Q3, a
            // tick-all answer 5 and no excluding answer, a picture gets 'Q3R5',null and a real box
            // gets Q3R5,null, the bare name standing for the element itself.
            auto champ = [&](int n, bool entreGuillemets) {
                if (n == -1)
                    return QStringLiteral("null");
                const QString c = Format(QStringLiteral("%sR%d"), {NomHTML, n});
                return entreGuillemets ? u'\'' + c + u'\'' : c;
            };
            const int toutes = quali->RepCocheToutes();
            const int aucune = quali->RepExclutToutes();
            if (toutes != -1 || aucune != -1) {
                if (image)
                    toutesAucune =
                        Format(QStringLiteral("checkResponses(%s,this, '%s',%s,%s,'%s','%s')"),
                               {noms, NomHTML, champ(toutes, true), champ(aucune, true), checked, disabled});
                else
                    toutesAucune = Format(
                        QStringLiteral("checkResponses(%s,this, formName=%s,%s,%s,'%s','%s')"),
                        {recherche, NomHTML, champ(toutes, false), champ(aucune, false), checked, disabled});
            }
        }
        QString lien;
        if (const int source = SourceLiaisonReponse(Document, question); source >= 0) {
            // An img element has no form property of its own, so the picture variant reaches the
            // fields through document.MRLFLD instead of this.form.
            if (image)
                lien = Format(QStringLiteral("verif_Q%d_%d(document.MRLFLD,%s,this, document.MRLFLD.%s)"),
                              {source, IndexQuestion,
                               GenJvsTableauReponses(NomHTML, NbReponses, true, true, false), NomHTML});
            else
                lien = Format(QStringLiteral("verif_Q%d_%d(this.form,%s,this, formName=%s)"),
                              {source, IndexQuestion, recherche, NomHTML});
        }
        // The tick-all or exclude-all handler takes the place of the basic one, and the link
        // function, if any, runs after it.
        if (!toutesAucune.isEmpty())
            clic = lien.isEmpty() ? toutesAucune : toutesAucune + u';' + lien;
        else if (!lien.isEmpty())
            // The link function of a multiple-choice source runs the
            // maximum-count check itself; a picture still needs its handler.
            clic = image ? base + u';' + lien : lien;
        else
            clic = base;
    }
    const QString fin = AttributsFinCase(Disabled, ClasseCSS, clic);
    QString controle;
    if (image) {
        // An img submits nothing, so a hidden field bearing the answer's name goes with it and
        // starts empty, meaning not ticked. Its dvsImg holds the picture's id and the picture's
        // dvsName holds the field's name, so each can be found from the other; both must be built
        // from the same id.
        const QString id = GetIdImageReponse(NoQuestion, NoReponse, -1);
        controle = Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%sR%d\" VALUE=\"\" dvsImg=\"%s\">"),
                          {NomHTML, NoReponse, id}) +
                   Format(QStringLiteral(
                              "<img src=\"%s\" id=\"%s\" dvsName=\"%sR%d\" dvsRep=\"%s\" tabindex=\"0\" %s>"),
                          {ReferenceImageCase(Document, ImageUnchecked), id, NomHTML, NoReponse,
                           AttributHTML(Valeur), fin});
    } else {
        // Each box has its own name, Q3R1, Q3R2 and so on, so the answers are posted as separate
        // fields.
        controle = Format(QStringLiteral("<INPUT TYPE=\"CHECKBOX\" NAME=\"%sR%d\" VALUE=\"%s\" %s>"),
                          {NomHTML, NoReponse, AttributHTML(Valeur), fin});
    }
    return TableReponse(LibelleAvant, CelluleAvant, controle, LibelleHTML, ecart);
}

// NbLignes decides the control: above 1 a TEXTAREA, otherwise a one-line INPUT. With Script false
// the key and blur handlers, CodeBlur included, are left out and Bornes is not touched, while
// CodeFocus is still written.
QString GetHTMLZoneTexte(const QString& Nom, const QString& ClasseCSS, int Largeur, const TObjetDV* Question,
                         TStringList* Bornes, int Hauteur, int LargeurZone, const QString& CodeFocus,
                         int FormatSaisie, int MinLongueur, const QString& CodeBlur, int Alignement,
                         const QString& Valeur, bool MotDePasse, bool LectureSeule, bool Disabled,
                         bool Script, int TailleAffichage, int NbLignes)
{
    // The longest text allowed: 60 characters over 5 lines gives 300. With NbLignes 0 the product
    // is 0, so the one-line branches use Largeur in its place.
    const int max = Largeur * NbLignes;
    const auto* aide = dynamic_cast<const IQuestionAideSaisie*>(Question);
    auto* document = Question ? dynamic_cast<TLDVNode*>(Question->DocumentDV()) : nullptr;
    QString suggestion;
    // Suggestions need an input aid that is active and offers them during entry, and they are
    // withheld in web preview mode. A question without a document counts as not being in preview.
    if (aide && aide->AideSaisieActive() && aide->SuggestionsEnSaisie() &&
        !(document && document->OptionDoc().ModDravenhol == TTypeModUtilisation::tmuApercuWeb))
        suggestion = Format(QStringLiteral("CallSuggest(%s)"),
                            {aide->NoQuestionLiee() > 0
                                 ? QStringLiteral("this,null,") + GetJvsListeQuestionsLiees(*Question)
                                 : QStringLiteral("this")});
    QString keyUp, keyPress, blur, formatTexte;
    QString blurExtra = CodeBlur;
    if (Script) {
        // Formats 2 and 3 filter the keys, 2 through verifAlphabet and 3 through verifEntier, and
        // pass the text to Traite_Texte on each key release. The format code runs before the
        // suggestion call.
        if (FormatSaisie == 2 || FormatSaisie == 3) {
            formatTexte = Format(QStringLiteral("Traite_Texte(this,%d)"), {FormatSaisie});
            keyUp = suggestion.isEmpty() ? formatTexte : formatTexte + u';' + suggestion;
            keyPress = FormatSaisie == 3 ? QStringLiteral("verifEntier(event)")
                                         : QStringLiteral("verifAlphabet(event)");
            // The length test must be appended here, because the multi-line branch below adds it
            // only when no key filter has been set.
            if (NbLignes > 1)
                keyPress += Format(QStringLiteral(";Testlength(event,this,%d)"), {max});
        } else {
            keyUp = suggestion;
            // The e-mail check is placed after the caller's blur code, so that code runs first.
            if (FormatSaisie == 4)
                blurExtra = blurExtra.isEmpty() ? QStringLiteral("Verif_Email(this)")
                                                : blurExtra + QStringLiteral(";Verif_Email(this)");
        }
        if (NbLignes <= 1) {
            const int maxLigne = NbLignes == 0 ? Largeur : max;
            blur = Format(QStringLiteral("onblur=\"CheckText(this,%d,%d);%s\""),
                          {maxLigne, MinLongueur, blurExtra});
            // The same check as on blur, but addressing the field through LaForm by name, since
            // outside the field's own event there is no this to rely on. The question travels with
            // the line as its object; the const_cast merely suits the list's object type.
            if (Bornes)
                Bornes->AddObject(
                    Format(QStringLiteral("CheckText(LaForm.%s,%d,%d)"), {Nom, maxLigne, MinLongueur}),
                    const_cast<TObjetDV*>(Question));
        } else {
            // Without a key filter, the length test becomes the whole key press handler; with
            // formats 2 and 3 it is already part of it.
            if (keyPress.isEmpty())
                keyPress = Format(QStringLiteral("Testlength(event,this,%d)"), {max});
            blur = blurExtra.isEmpty()
                       ? Format(QStringLiteral("onblur=\"longueur(this,%d,%d);\""), {max, MinLongueur})
                       : Format(QStringLiteral("onblur=\"longueur(this,%d,%d);%s\""),
                                {max, MinLongueur, blurExtra});
            if (Bornes)
                Bornes->AddObject(
                    Format(QStringLiteral("longueur(LaForm.%s,%d,%d)"), {Nom, max, MinLongueur}),
                    const_cast<TObjetDV*>(Question));
        }
    }
    QString classe = ClasseCSS;
    QStringList style;
    const bool zone = NbLignes > 1;
    if (zone) {
        static const char* const kClasses[] = {"TextRight", "TextCenter", "TextJustify"};
        static const char* const kStyles[] = {"text-align: right", "text-align: center",
                                              "text-align: justify"};
        // Alignment is applied to text areas alone. Alignement 2 without a caller's class gives
        // the class TextCenter; with a class it becomes an inline text-align: center, so the
        // caller's class is kept. A value outside 1 to 3 falls back to TextMulti, and only when no
        // class was given; the range test also guards the table index.
        if (Alignement >= 1 && Alignement <= 3) {
            if (classe.isEmpty())
                classe = QLatin1String(kClasses[Alignement - 1]);
            else
                style.append(QLatin1String(kStyles[Alignement - 1]));
        } else if (classe.isEmpty()) {
            classe = QStringLiteral("TextMulti");
        }
    }
    QStringList attributs;
    attributs.append(zone ? QStringLiteral("<TEXTAREA")
                          : (MotDePasse ? QStringLiteral("<INPUT TYPE=\"PASSWORD\"")
                                        : QStringLiteral("<INPUT TYPE=\"TEXT\"")));
    if (!CodeFocus.isEmpty())
        attributs.append(Format(QStringLiteral("onfocus=\"%s\""), {CodeFocus}));
    if (!classe.isEmpty())
        attributs.append(Format(QStringLiteral("class=\"%s\""), {classe}));
    if (Disabled) {
        attributs.append(QStringLiteral("disabled"));
        style.append(QStringLiteral("background-color:#CCCCCC"));
    }
    if (LectureSeule)
        attributs.append(QStringLiteral("readonly"));
    if (!blur.isEmpty())
        attributs.append(blur);
    // Entered texts go back into the page: a quote or a closing tag would
    // end the attribute or the area.
    const QString valeur = Valeur.trimmed().isEmpty() ? QString() : Valeur.toHtmlEscaped();
    // The style list may already hold the alignment and the disabled colour; it is joined once at
    // the end because a tag can carry just one style attribute.
    if (zone) {
        style.append(QStringLiteral("overflow:auto"));
        attributs.append(QStringLiteral("WRAP=\"virtual\""));
        attributs.append(Format(QStringLiteral("NAME=\"%s\""), {Nom}));
        // Hauteur and LargeurZone change unit here. With LargeurZone 40 and Hauteur 6, pixel
        // sizing writes width:40px;height:6px and takes COLS and ROWS from Largeur and NbLignes;
        // otherwise they give ROWS 6 and COLS 40 directly.
        if (aide && aide->TailleEnPixels()) {
            style.append(Format(QStringLiteral("width:%dpx;height:%dpx"), {LargeurZone, Hauteur}));
            attributs.append(Format(QStringLiteral("COLS=\"%d\" ROWS=\"%d\""), {Largeur, NbLignes}));
        } else {
            attributs.append(Format(QStringLiteral("ROWS=\"%d\" COLS=\"%d\""), {Hauteur, LargeurZone}));
        }
        // The counter comes first, then the format code, which may be empty. The suggestion call
        // is attached to one-line fields and not to areas.
        if (Script)
            attributs.append(Format(QStringLiteral("onkeyup=\"Compter(this,%d);%s\""), {max, formatTexte}));
        if (!keyPress.isEmpty())
            attributs.append(Format(QStringLiteral("onkeypress=\"%s\""), {keyPress}));
        attributs.append(Format(QStringLiteral("style=\"%s\""), {style.join(u';')}));
        return attributs.join(u' ') + u'>' + valeur + QStringLiteral("</TEXTAREA>");
    }
    attributs.append(Format(QStringLiteral("NAME=\"%s\""), {Nom}));
    attributs.append(Format(QStringLiteral("SIZE=\"%d\""), {TailleAffichage}));
    // Must agree with the limit given to CheckText above, including the use of Largeur when
    // NbLignes is 0; otherwise the browser and the script would accept different lengths.
    attributs.append(Format(QStringLiteral("MAXLENGTH=\"%d\""), {NbLignes == 0 ? Largeur : max}));
    attributs.append(Format(QStringLiteral("VALUE=\"%s\""), {valeur}));
    if (!keyUp.isEmpty())
        attributs.append(Format(QStringLiteral("onkeyup=\"%s\""), {keyUp}));
    if (!keyPress.isEmpty())
        attributs.append(Format(QStringLiteral("onkeypress=\"%s\""), {keyPress}));
    // On a one-line field the list holds at most the disabled colour, so an enabled field gets no
    // style attribute.
    if (!style.isEmpty())
        attributs.append(Format(QStringLiteral("style=\"%s\""), {style.join(u';')}));
    return attributs.join(u' ') + u'>';
}

// Appends the list to Lignes, one tag per line, without marking an item as selected. CodeChange,
// ClasseCSS and ParametresBalise are inserted unescaped, so the first two must contain no double
// quote and the last must be complete attributes.
void GetHTMLListeDeroulante(TStringList& Lignes, const TStringList& Items, const QString& Nom,
                            const QString& ParametresBalise, const QString& ClasseCSS,
                            const QString& CodeChange)
{
    QString balise = Format(QStringLiteral("<SELECT name=\"%s\""), {Nom});
    if (!CodeChange.trimmed().isEmpty())
        balise += Format(QStringLiteral(" onchange=\"%s\""), {CodeChange});
    if (!ClasseCSS.trimmed().isEmpty())
        balise += Format(QStringLiteral(" class=\"%s\""), {ClasseCSS});
    if (!ParametresBalise.isEmpty())
        balise += u' ' + ParametresBalise;
    Lignes.Add(balise + u'>');
    // The empty option comes first, so a browser shows it initially and an untouched list posts an
    // empty value rather than the first item.
    Lignes.Add(QStringLiteral("<OPTION VALUE=\"\">  </OPTION>"));
    for (int i = 0; i < Items.Count(); ++i) {
        // Escaped once for both uses, value and visible text. The browser decodes it, so the text
        // posted is the original item.
        const QString item = Items[i].toHtmlEscaped();
        Lignes.Add(Format(QStringLiteral("<OPTION VALUE=\"%s\"> %s </OPTION>"), {item, item}));
    }
    Lignes.Add(QStringLiteral("</SELECT>"));
}

// A browser sends the file's content only when the enclosing form posts as multipart/form-data, so
// the form that receives this tag must be declared that way.
QString GetHTMLBoutonParcourir(const QString& Nom, int Largeur)
{
    return Format(QStringLiteral("<INPUT TYPE=\"FILE\" NAME=\"%s\" SIZE=\"%d\">"), {Nom, Largeur});
}
