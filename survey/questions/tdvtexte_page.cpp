// The open-text question in a generated page: its answer input in each of
// its forms (hidden, paper box, data-source search, plain field, suggestion
// list), its mandatory-answer line and the script lines that lock or free
// the other-specify field.
#include "base/format.h"
#include "base/logfile.h"
#include "base/webtext.h"
#include "platform/lignesfacultatives.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/balisesreponses.h"
#include "survey/model/popuphint.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvtexte.h"
#include "survey/scripts/liaisonsquestions.h"

namespace {

// The suggest box's field is drawn like the browsers' own input box.
const char* const kStyleSuggestion =
    ";border-width:1px;border-style:solid;border-top-color: #ABADB3;border-right-color: #DBDFE6;"
    "border-bottom-color: #E3E9EF;border-left-color: #ABADB3;";

// Adds `Regles` to the field's style attribute, making one when it has none.
QString EtendStyle(const QString& Champ, const QString& Regles)
{
    // The first style attribute found in the text is extended just before its closing quote, so
    // `style="color:red"` becomes `style="color:red;border-width:1px..."`. The rules passed in
    // have to start with a semicolon, because none is added here between the old rules and the new
    // ones.
    const QString style = QStringLiteral("style=\"");
    const int i = Champ.indexOf(style);
    if (i >= 0) {
        const int fin = Champ.indexOf(u'"', i + style.size());
        if (fin > 0)
            return Champ.left(fin) + Regles + Champ.mid(fin);
    }
    // Without a style attribute to extend, one is made inside the tag that ends the text, so the
    // final character has to be '>'. Text that ends in anything else, a line break included, comes
    // back unchanged and the caller gets the field without the rules.
    if (Champ.endsWith(u'>'))
        return Champ.left(Champ.size() - 1) + QStringLiteral(" style=\"") + Regles + QStringLiteral("\">");
    return Champ;
}

} // namespace

// Gathers the question's settings and leaves the markup itself to GetHTMLZoneTexte. It is const
// for its callers but still has an effect outside: it can set the virtual keyboard flag on the
// page being built. The name, value, width and line count come from the caller, which lets the
// same question write a second field under another name or a one-line field of another width.
QString TDVTexte::ZoneTexte(const QString& Nom, const QString& Valeur, bool LectureSeule, const QString& Blur,
                            int Largeur, int NbLignes) const
{
    auto* self = const_cast<TDVTexte*>(this);
    auto* document = dynamic_cast<TLDVNode*>(self->DocumentDV());
    TDVPageHTML* page = PageQuestionEnCours(*this);
    // The display size counts only when both of its numbers are at least 1. With 40 characters and
    // 0 lines it is ignored as a whole, and FNbCaracteres and FNbLignes are used instead.
    const bool visu = FNbCaracteresVisu >= 1 && FNbLignesVisu >= 1;
    QString focus;
    // The option alone is not enough: the keyboard's model file has to exist too, otherwise the
    // field gets no focus handler. The page may be null here, hence the separate test before the
    // flag is set.
    if (document && document->UseClavierVirtuel() && FileExists(document->ModeleClavierVirtuel())) {
        focus = QStringLiteral("setKeyboardTo(this)");
        if (page)
            page->UseClavierVirtuel = true;
    }
    // A size of -1 means that the width follows the character limit, capped at 110: a limit of 40
    // gives 40 and a limit of 250 gives 110. Any other size is taken as it stands, even above 110.
    // GetRepresentSaisieHTML applies the same rule to the file button, so change both together.
    const int taille = FTailleZone == -1 ? qMin(FNbCaracteres, 110) : FTailleZone;
    return GetHTMLZoneTexte(Nom, ClasseReponseQuestion(*self), Largeur, this,
                            page ? &page->JvsVerifBornes : nullptr, visu ? FNbLignesVisu : FNbLignes,
                            visu ? FNbCaracteresVisu : FNbCaracteres, focus,
                            static_cast<int>(FTypeFormatTexte), FNbCaracteresMini, Blur,
                            static_cast<int>(FAlignement), Valeur, FTypeMotDePasse, LectureSeule, Disabled(),
                            document ? document->JavaScript() : FJavaScript, taille, NbLignes);
}

// Builds the script argument that names the page fields tied to the search. The names go in
// without quotes, as script identifiers. For entries 3, a single-answer question, and 5, a
// multiple one whose Count() is 4, the result is `new Array(Q3R1,Q5R1,Q5R2,Q5R3)`. Any connection
// type other than tcVultar gives the word null.
QString TDVTexte::ChampsRecherche() const
{
    if (TypeChaineConnexion() != TTypeConnexion::tcVultar)
        return QStringLiteral("null");
    auto* document = dynamic_cast<TLDVNode*>(const_cast<TDVTexte*>(this)->DocumentDV());
    QString liste;
    for (int l = 0; l < FChampsArecuperer->Count(); ++l) {
        const QString nom = FChampsArecuperer->Names(l).trimmed();
        bool ok = false;
        const int n = nom.toInt(&ok);
        // An entry whose name is not a whole number is skipped. If that happens to all of them the
        // result is `new Array()`, a case SaisieRecherche tests for by its exact text.
        if (!ok)
            continue;
        const QString numero = QString::number(n);
        const int idx = document ? document->IndexOfNoVulQuestionRef(n, this) : -1;
        const auto* quali = idx >= 0 ? dynamic_cast<const TDVQuali*>(document->GetObjetDV(idx)) : nullptr;
        QString champs;
        // A question with several answers has one field per answer, numbered from 1 to Count() -
        // 1, while a single-answer one has just R1.
        if (quali && quali->RepQuali() != TTypeRepQuali::tqUneSeule) {
            for (int k = 1; k <= quali->Count() - 1; ++k)
                champs = k == 1 ? Format(QStringLiteral("Q%sR%d"), {numero, k})
                                : Format(QStringLiteral("%s,Q%sR%d"), {champs, numero, k});
        } else if (quali) {
            champs = Format(QStringLiteral("Q%sR1"), {numero});
        } else {
            // Questions that are not a TDVQuali land here, and so do numbers the document does not
            // know and the case where there is no document. They all get the plain name without an
            // answer suffix.
            champs = Format(QStringLiteral("Q%s"), {numero});
        }
        liste = liste.isEmpty() ? champs : Format(QStringLiteral("%s,%s"), {liste, champs});
    }
    return Format(QStringLiteral("new Array(%s)"), {liste});
}

void TDVTexte::SaisieRecherche(TStringList& TSL, const QString& Blur)
{
    const QString nom = NameHTML();
    TSL.Add(QStringLiteral("<TABLE BORDER=\"0\" cellpadding=\"0\" cellspacing=\"0\"><TR><TD>"));
    const QString champs = ChampsRecherche();
    QString blur = Blur;
    // The clearing call is added only when there is at least one field to clear. It goes after the
    // caller's own blur script, joined by a semicolon, so the existing checks run first.
    if (FEffaceQuestAttache && champs != QLatin1String("null") && champs != QLatin1String("new Array()")) {
        const QString efface = Format(QStringLiteral("ClearElements(this,%s)"), {champs});
        blur = blur.isEmpty() ? efface : blur + u';' + efface;
    }
    // This form returns before the search button is written, so it has to close the table opened
    // at the top by itself.
    if (FIsRepriseValeurQuest) {
        TSL.Add(Format(QStringLiteral("<SELECT NAME=\"%s\">"), {nom}));
        TSL.Add(QStringLiteral("<OPTION VALUE=\"\">  </OPTION>"));
        TSL.Add(QStringLiteral("</SELECT>"));
        TSL.Add(QStringLiteral("</TD><TD>"));
        // The missing semicolon is how the pages have always been written.
        TSL.Add(QStringLiteral("&nbsp"));
        TSL.Add(QStringLiteral("</TD></TR></TABLE>"));
        return;
    }
    TSL.Add(ZoneTexte(nom, QString(), false, blur, FNbCaracteres, FNbLignes));
    TSL.Add(QStringLiteral("</TD><TD>"));
    TSL.Add(QStringLiteral("&nbsp;&nbsp;&nbsp;"));
    const qint32 n = NoVulQuestion();
    // The page script appends the field's current text to this address at the moment of the click,
    // which is why it ends in `TEXT=`. Question 12 at index 30 gives
    // `vultar.dll?FIND=12_30&TEXT=`.
    const QString adresse = Format(QStringLiteral("vultar.dll?FIND=%d_%d&TEXT="), {n, AbsoluteIndex()});
    // The picture and the button make the same FenetrePopup call with the same arguments, and
    // differ only in what the user clicks. A change to the call belongs in both format strings.
    if (FIsImageEnrichissement)
        TSL.Add(Format(
            QStringLiteral(
                "<a href=\"javascript:void(0)\" onclick=\"javascript:FenetrePopup('%s'+document.MRLFLD.%s."
                "value,'%s','width=%d,height=%d',%d,%s)\"><img src=\"%s\" border=\"0\"></a>"),
            {adresse, nom, QStringLiteral("_"), FWidthPopup, FHeightPopup, n, champs,
             EchappeAttributPopupHint(ExtractFileName(ImageEnrichissement()))}));
    else
        TSL.Add(Format(
            QStringLiteral("<INPUT TYPE=\"BUTTON\" NAME=\"NEW%d\" VALUE=\" %s \" onclick=\"FenetrePopup('%s'+"
                           "document.MRLFLD.%s.value,'%s','width=%d,height=%d',%d,%s)\">"),
            {AbsoluteIndex(), EchappeAttributPopupHint(CaptionEnrichissement()), adresse, nom,
             QStringLiteral("_"), FWidthPopup, FHeightPopup, n, champs}));
    TSL.Add(QStringLiteral("&nbsp;"));
    TSL.Add(QStringLiteral("</TD></TR></TABLE>"));
}

// Writes one of two forms: a text field with an icon that asks for suggestions, or a drop-down
// list filled from a file. The drop-down list may be followed by a free field for an answer that
// is not in it.
void TDVTexte::SaisieAideSaisie(TStringList& TSL, const QString& Valeur, bool LectureSeule,
                                const QString& Blur)
{
    IDocumentDV* document = DocumentDV();
    const QString nom = NameHTML();
    TStringList valeurs;
    QString parametres;
    const QString fichier = FichierAideSaisie();
    // The file's lines are put in the page in two cases only: in edition mode when there is a
    // document, or whenever there is no document. Otherwise `valeurs` stays empty and the list is
    // written without lines of its own from here. The extra attribute is set only when the
    // document's file was really read.
    if (!IsAideSaisieVultar()) {
        if (document) {
            if (TStringList lu; IsModEditionHTML() && LitLignesFacultatives(fichier, lu)) {
                valeurs.SetText(lu.Text().trimmed());
                parametres = Format(QStringLiteral("%s=\"1\""), {QStringLiteral("dvsLstTxt")});
            }
        } else {
            LitLignesFacultatives(fichier, valeurs);
        }
    }
    // The free field goes with the drop-down form only. The same flag opens the outer table here
    // and decides at the end whether it is closed, so its value must not change in between.
    const bool autre = FEnrichissable && !FUseRechercheAsynchrone;
    if (autre)
        TSL.Add(QStringLiteral("<TABLE BORDER=\"0\" cellpadding=\"0\" cellspacing=\"0\"><TR><TD>"));
    if (FUseRechercheAsynchrone) {
        // The field takes the height of the icon beside it. If the picture's size cannot be read,
        // the failure is logged and the height rule is left out, but the field is still written.
        int hauteur = 0;
        const QString image =
            document ? document->PathMod() + QStringLiteral("flb.gif") : QStringLiteral("flb.gif");
        const QSize taille = TailleFichierImage(image);
        if (taille.isValid())
            hauteur = taille.height();
        else
            WriteLogLine(QStringLiteral("Erreur chargement flb.gif"));
        TSL.Add(QStringLiteral("<TABLE BORDER=\"0\" cellpadding=\"0\" cellspacing=\"0\"><TR>"));
        QString regles = QString::fromLatin1(kStyleSuggestion);
        if (hauteur > 0)
            regles += Format(QStringLiteral(";height:%dpx"), {hauteur});
        // The suggestion field has a single line, so the room of all the question's lines is put
        // into its width: 40 characters by 3 lines are passed as 120 by 1.
        TSL.Add(QStringLiteral("<td>") +
                EtendStyle(ZoneTexte(nom, Valeur, LectureSeule, Blur, FNbCaracteres * FNbLignes, 1), regles) +
                QStringLiteral("</td>"));
        // In preview the icon still changes under the mouse but has no click action, so no
        // suggestion call is made.
        if (IsModApercuHTML()) {
            TSL.Add(
                Format(QStringLiteral(
                           "<TD><img id=\"imgA%d\" src=\"flb.gif\" style=\"cursor:pointer\" "
                           "onmouseout=\"this.src='flb.gif'\" onmouseover=\"this.src='flbon.gif'\"></td>"),
                       {AbsoluteIndex()}));
        } else {
            QString argument = Format(QStringLiteral("document.MRLFLD.%s,'*'"), {nom});
            // The linked questions are passed as one more argument, and only when there are any.
            // Without them CallSuggest gets just the field and '*'.
            if (FNoNodeLie >= 1)
                argument += u',' + GetJvsListeQuestionsLiees(*this);
            TSL.Add(Format(
                QStringLiteral("<TD><img id=\"imgA%d\" src=\"flb.gif\" style=\"cursor:pointer\" "
                               "onmouseout=\"this.src='flb.gif'\" onmouseover=\"this.src='flbon.gif'\" "
                               "onclick=\"CallSuggest(%s)\"></td>"),
                {AbsoluteIndex(), argument}));
        }
        TSL.Add(QStringLiteral("</TR></TABLE>"));
    } else {
        GetHTMLListeDeroulante(TSL, valeurs, nom, parametres, ClasseReponseQuestion(*this), Blur);
    }
    if (!autre)
        return;
    TSL.Add(QStringLiteral("</TD><TD width=\"3em\">"));
    TSL.Add(QStringLiteral("&nbsp;"));
    TSL.Add(QStringLiteral("</TD><TD>"));
    QString libelle = LibelleEnrichissable();
    // The span and its id exist only when no style is applied and the font is the default one.
    // GetTextJvsExtarVerifQn colours the label through this id, and its script therefore tests
    // that the element is there first.
    if (!StyleAppliquer && FontParDefaut())
        libelle = Format(QStringLiteral("<span id=\"idx%dA\" class=\"fontquestmarl\">%s</span>"),
                         {AbsoluteIndex(), libelle});
    TSL.Add(Font ? FormatTextePoliceHTML(*Font, libelle) : libelle);
    TSL.Add(QStringLiteral("</TD><TD>"));
    TSL.Add(QStringLiteral("&nbsp;"));
    TSL.Add(QStringLiteral("</TD><TD>"));
    // The free field bears the list's name plus an A, so Q7 goes with Q7A. GenObligatoire and
    // GetTextJvsExtarVerifQn rebuild that name by themselves, so the suffix has to stay the same
    // in all three. The initial value goes into this field, not into the list.
    TSL.Add(ZoneTexte(Format(QStringLiteral("%sA"), {nom}), Valeur, LectureSeule, Blur, FNbCaracteres,
                      FNbLignes));
    TSL.Add(QStringLiteral("</TD></TR></TABLE>"));
}

void TDVTexte::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    const QString nom = NameHTML();
    const QString valeur = FIsValeurParDefaut ? FValeurParDefaut : QString();
    TStringList lignes;

    // A question that is not shown still sends its default value with the form. It needs no
    // scripts or layout, so it leaves before any of them are built.
    if (!FVoirHTML) {
        // Designer text inside a double-quoted attribute.
        TSL.Add(Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"%s\" >"),
                       {nom, EchappeAttributPopupHint(valeur)}));
        return;
    }
    const bool papier = IsModImpressionPapier();
    // On paper an answer of several lines becomes an empty frame, one em high per line, with no
    // input in it. A one-line answer goes on to the ordinary choice below.
    if (papier && FNbLignes > 1) {
        TSL.Add(Format(
            QStringLiteral(
                "<div style=\"border-width:1px;border-color:silver;border-style:solid;height:%dem\"></div>"),
            {FNbLignes}));
        return;
    }
    const bool lectureSeule = FValeurInitiale == TTypeValeurInitiale::trNonModifiable || FReadOnly;
    // The check of linked questions comes first in the blur script and the formula checks follow.
    // Either may be empty, and the semicolon is added only when both are there.
    QString blur = GetJvsAppelVerifLiaison(*this);
    const QString controles = GetJvsCtrlRepFormule();
    if (!controles.isEmpty())
        blur = blur.isEmpty() ? controles : blur + u';' + controles;
    if (FUseFichierAideSaisie && FNoDuChamp > 0) {
        TLDVPageHTML* pages = nullptr;
        int idx = -1;
        getTLDVPageHTML(pages, idx);
        if (pages)
            pages->IsInit_AideSaisie = true;
    }

    // The order of the tests matters: a data-source search wins over everything else, paper
    // included. A suggestion list, on the other hand, is replaced by a plain field on paper, where
    // it could not be opened.
    if (FUseChaineConnexion) {
        SaisieRecherche(lignes, blur);
    } else if (!FUseFichierAideSaisie || papier) {
        lignes.Add(FTypeFile ? GetHTMLBoutonParcourir(nom, FTailleZone == -1 ? qMin(FNbCaracteres, 110)
                                                                             : FTailleZone)
                             : ZoneTexte(nom, valeur, lectureSeule, blur, FNbCaracteres, FNbLignes));
    } else {
        SaisieAideSaisie(lignes, valeur, lectureSeule, blur);
    }
    // Built as one text, then split: a text area's value may hold line
    // breaks of its own.
    TStringList decoupe;
    decoupe.SetText(lignes.Text());
    TSL.AddStrings(decoupe);
}

// A visible question goes through its label, while a hidden one skips the label and writes its
// input directly. The table form comes first and applies to both.
void TDVTexte::GetHTML(TObject* Sender, TStringList& TSL, bool Tableau)
{
    if (Tableau)
        GenTableau(Sender, TSL, true, true);
    else if (FVoirHTML)
        GetHTMLLibelle(Sender, TSL);
    else
        GetRepresentSaisieHTML(Sender, TSL);
}

// The shared helper does the work. Index is handed back as it came in, so this question does not
// advance the caller's numbering.
int TDVTexte::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                       bool InTableau, int& Index)
{
    GetHTML2Question(*this, Sender, PHtm, IdxPHtm, InTableau, true);
    return Index;
}

void TDVTexte::GenObligatoire(TLDVPageHTML* PHtm, int IdxPHtm)
{
    TObjetDVBase::GenObligatoire(PHtm, IdxPHtm);
    if (!FVoirHTML || !IsObligatoire())
        return;
    // A question with a single field uses the line shared by the other questions. The special line
    // below is needed only when the answer may be in either of two fields.
    if (!(FUseFichierAideSaisie && FEnrichissable)) {
        AjouteObligatoireQuestion(*this, PHtm, IdxPHtm, NameHTML());
        return;
    }
    if (!PHtm || IdxPHtm < 0 || IdxPHtm >= PHtm->Count())
        return;
    PHtm->IsQuestObligatoire = true;
    const QString nom = NameHTML();
    const QString zone = NomZoneJvsQuestion(*this);
    const QString cadre = GetJvsIsCadreObligatoire(this);
    // One filled field is enough: the free field is checked only if the list fails. The checks
    // stand before `&& result` so that they run even when an earlier question has already failed,
    // and that earlier failure is still kept.
    PHtm->GetItem(IdxPHtm)->TSLOblig.AddObject(
        Format(QStringLiteral("result = ( verifQuestions (Fo.%s,'%s',false,null,%s,%s,%s) || verifQuestions "
                              "(Fo.%sA,'idx%d',false,null,%s,%s,%s)) && result;"),
               {nom, GetNomZoneObligatoire(), zone, cadre, QStringLiteral("null"), nom, AbsoluteIndex(), zone,
                cadre, QStringLiteral("null")}),
        this);
}

void TDVTexte::GetTextJvsExtarVerifQn(TStringList& TSLJvs, bool EtatDisabled)
{
    if (!FUseFichierAideSaisie)
        return;
    const qint32 a = AbsoluteIndex();
    if (FUseRechercheAsynchrone) {
        TSLJvs.Add(QStringLiteral("   try {"));
        TSLJvs.Add(Format(EtatDisabled ? QStringLiteral("   FindElement(\"ImgA%d\").disabled=true; ")
                                       : QStringLiteral("   FindElement(\"ImgA%d\").disabled=false; "),
                          {a}));
        TSLJvs.Add(QStringLiteral("   }"));
        TSLJvs.Add(QStringLiteral("   catch(e){"));
        TSLJvs.Add(QStringLiteral("   }"));
        return;
    }
    if (!FEnrichissable)
        return;
    const QString nom = NameHTML();
    // Locking empties the free field before disabling it, so what was typed there is lost and
    // unlocking does not bring it back. The unlocking lines reset the colours to empty strings,
    // which hands them back to the page's own styles.
    if (EtatDisabled) {
        TSLJvs.Add(Format(QStringLiteral("   LaForm.%sA.value = \"\""), {nom}));
        TSLJvs.Add(Format(QStringLiteral("   LaForm.%sA.disabled = true"), {nom}));
        TSLJvs.Add(Format(QStringLiteral("   if (LaForm.%sA.style)"), {nom}));
        TSLJvs.Add(Format(QStringLiteral("      LaForm.%sA.style.backgroundColor =\"#CCCCCC\""), {nom}));
        TSLJvs.Add(Format(
            QStringLiteral("   if  ((document.all)&&(document.all.idx%dA)) document.all.idx%dA.style.color "
                           "=\"#CCCCCC\""),
            {a, a}));
    } else {
        TSLJvs.Add(Format(QStringLiteral("   LaForm.%sA.disabled = false"), {nom}));
        TSLJvs.Add(Format(QStringLiteral("   if (LaForm.%sA.style)"), {nom}));
        TSLJvs.Add(Format(QStringLiteral("      LaForm.%sA.style.backgroundColor=\"\""), {nom}));
        TSLJvs.Add(Format(
            QStringLiteral("   if  ((document.all)&&(document.all.idx%dA)) document.all.idx%dA.style.color "
                           "=\"\""),
            {a, a}));
    }
}
