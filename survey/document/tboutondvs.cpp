/*
 * Turns one navigation button into HTML and script, describes it for the editor, and reads and
 * writes its stored block. GetHTML starts the generation: it either builds a new tag or rewrites
 * the button's tag in the working copy of the page template. GenereBaliseHTML then chooses the
 * form of the tag, asks TexteAction for the click script and lets AjouteScriptTimer add the
 * delayed show or hide. The owning list supplies the document, the page numbers and the analysed
 * template, and a button without an owner falls back on fixed defaults.
 */
#include "survey/document/tboutondvs.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/textfunctions.h"
#include "base/ttag.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/iconditionssautdepage.h"
#include "survey/document/tdvanalysemodelehtml.h"
#include "survey/document/tlboutondvs.h"
#include "survey/model/dvstextes.h"
#include "survey/model/dvstraductions.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/libellepageobjet.h"
#include "survey/model/ressourcesobjetsdv.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"

namespace {

const QString SRevenirPagePrecedente = QStringLiteral("Revenir à la page précédente");
const QString SAllerALaPage = QStringLiteral("Aller à la page");
const QString SSauvegarderNumeroPage = QStringLiteral("Sauvegarder le numéro de page");
const QString SEt = QStringLiteral("et");
const QString SPersonnaliser = QStringLiteral("Personnaliser");

// A value put between the double quotes of an HTML attribute: a quote in it
// would end the attribute.
QString ValeurAttribut(const QString& texte)
{
    QString r = texte;
    // The ampersand must be replaced first; done after the quotes, it would escape the ampersand
    // of the entities just written for them.
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return r;
}

// Sets a parameter written with its value in double quotes.
void FixeParam(TTag& tag, const QString& nom, const QString& valeur)
{
    // An existing parameter of that name is removed first, so the new value replaces it instead of
    // standing beside it. The value is written as given: callers escape any quote it may contain.
    tag.RemoveParamByName(nom);
    tag.AjouteParam(nom + QStringLiteral("=\"") + valeur + QLatin1Char('"'));
}

// The page break the list belongs to, when it does.
TObjetDV* SautDePageProprietaire(const TLBoutonDVS* liste)
{
    if (!liste || !InheritsFrom(liste->Owner(), QStringLiteral("TDVSautDePage")))
        return nullptr;
    // The cast rests on the class name test just above; any other owner, or none, gives null.
    return static_cast<TObjetDV*>(liste->Owner());
}

// The title of a page for the editor: the informations of the page break
// that ends it, else its number.
QString TitrePage(IDocumentDV* document, qint32 noPage, bool avecMot)
{
    // A null document, or a page that does not end with a page break, falls through to the plain
    // number.
    TObjetDV* dernier = document ? document->GetLastODVPage(noPage) : nullptr;
    if (dernier && InheritsFrom(dernier, QStringLiteral("TDVSautDePage")))
        return GetLibellePageObjet(*dernier);
    return avecMot ? QStringLiteral("%1 %2").arg(SPageNo).arg(noPage) : QString::number(noPage);
}

} // namespace

TBoutonDVS::TBoutonDVS(TLBoutonDVS* AOwner) : FOwner(AOwner) {}

void TBoutonDVS::Assign(const TBoutonDVS& Source)
{
    if (&Source == this)
        return;
    FAction = Source.FAction;
    // Caption and image are taken through the getters, so this button receives the text of the
    // source's active language as its own reference caption, and the resolved path as its image.
    FCaption = Source.GetCaption();
    FAllerA = Source.FAllerA;
    FTraduction.Assign(Source.FTraduction);
    FImage = Source.GetImage();
    FVisible = Source.FVisible;
    FNumQuest = Source.FNumQuest;
    FCodeJvsOnClick = Source.FCodeJvsOnClick;
    FIsVerifAvtSubmit = Source.FIsVerifAvtSubmit;
    FTimer = Source.FTimer;
    FActionTimer = Source.FActionTimer;
}

QString TBoutonDVS::GetCaption() const
{
    return GetTexteTraduit(FOwner ? FOwner->DocumentProprietaire() : nullptr, FTraduction, FCaption);
}

QString TBoutonDVS::GetImage() const
{
    return GetCheminFichierDocument(FOwner ? FOwner->DocumentProprietaire() : nullptr, FImage);
}

QString TBoutonDVS::GetImageFromModeleHTML() const
{
    if (FIndexTagDansModele < 0 || !FOwner || !FOwner->AnalyseModeleHTML())
        return {};
    // The index is looked up in the parser of the analysed template, not in the working copy whose
    // tags GetHTML overwrites, so the source stays readable after a generation.
    const T_TagParser& parser = FOwner->AnalyseModeleHTML()->TagParser();
    if (FIndexTagDansModele >= parser.Count())
        return {};
    QString src = parser.GetTag(FIndexTagDansModele)->GetValeur(QStringLiteral("src"));
    // The value may still carry its quotes. One enclosing pair is removed: a double-quoted a.png
    // has 7 characters, and mid(1, 5) leaves a.png. The size test keeps a lone quote from counting
    // as both ends.
    if (src.size() >= 2 && src.startsWith(QLatin1Char('"')) && src.endsWith(QLatin1Char('"')))
        src = src.mid(1, src.size() - 2);
    if (src.size() >= 2 && src.startsWith(QLatin1Char('\'')) && src.endsWith(QLatin1Char('\'')))
        src = src.mid(1, src.size() - 2);
    return src;
}

QString TBoutonDVS::Information() const
{
    if (FAction == TTActBarreNavig::tbnAllerA || FAction == TTActBarreNavig::tbnAllerA_A)
        return QStringLiteral("%1 (%2 %3)").arg(GetCaption(), GetCaptionBoutonDV(FAction)).arg(FAllerA);
    return QStringLiteral("%1 (%2)").arg(GetCaption(), GetCaptionBoutonDV(FAction));
}

QString TBoutonDVS::InformationDetailleHTML() const
{
    // The detailed wording needs the page number and conditions of a page break; for a list owned
    // by anything else the short text is returned.
    TObjetDV* saut = SautDePageProprietaire(FOwner);
    if (!saut)
        return Information();
    IDocumentDV* document = saut->DocumentDV();
    switch (FAction) {
    case TTActBarreNavig::tbnPrecedent:
    case TTActBarreNavig::tabPrecedent:
        return QStringLiteral("%1 <b>%2</b>")
            .arg(SRevenirPagePrecedente, TitrePage(document, saut->NoPage() - 1, true));
    case TTActBarreNavig::tbnSuivant:
    case TTActBarreNavig::tabSuivant:
        // The conditions are a separate interface of the page break, hence the dynamic cast; a
        // break that does not implement it gives an empty text.
        if (const auto* conditions = dynamic_cast<const IConditionsSautDePage*>(saut))
            return conditions->GetStringConditionsHTML();
        return {};
    case TTActBarreNavig::tbnAllerA:
    case TTActBarreNavig::tbnAllerA_A:
        // The sentence already says "page", so a page without a title of its own adds only its
        // number.
        return QStringLiteral("%1 <b>%2</b>").arg(SAllerALaPage, TitrePage(document, FAllerA, false));
    case TTActBarreNavig::tbnSaveNumPageDans:
        return QStringLiteral("%1 %2 %3 <b>%4</b>")
            .arg(SSauvegarderNumeroPage, SEt, SAllerALaPage, TitrePage(document, FAllerA, false));
    case TTActBarreNavig::tbnPersonnaliser:
        return SPersonnaliser;
    default:
        return Information();
    }
}

// Changes only what the tag supplies: a missing attribute or an unknown type leaves the matching
// field as it was. Index must designate a tag of Tp, since the result is used directly.
void TBoutonDVS::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    const TTag* tag = Tp.GetTag(Index);
    const QString src = tag->GetValeur(QStringLiteral("src"));
    if (!src.isEmpty())
        FImage = src;
    const QString type = tag->GetValeur(QStringLiteral("type"));
    if (SameText(type, QStringLiteral("Suivant")))
        FAction = TTActBarreNavig::tabSuivant;
    else if (SameText(type, QStringLiteral("Precedent")))
        FAction = TTActBarreNavig::tabPrecedent;
    else if (SameText(type, QStringLiteral("Recalculer")))
        FAction = TTActBarreNavig::tabRecalculer;
    else if (SameText(type, QStringLiteral("Annuler")))
        FAction = TTActBarreNavig::tbnAbandonner;
    else if (SameText(type, QStringLiteral("Envoyer")))
        FAction = TTActBarreNavig::tbnValider;
    else if (SameText(type, QStringLiteral("SaveNumPageDans")))
        FAction = TTActBarreNavig::tbnSaveNumPageDans;
    const QString page = tag->GetValeur(QStringLiteral("gopage"));
    // Only a whole number is accepted, so an absent or malformed gopage keeps the present target;
    // numquest below follows the same rule.
    if (EstEntier(page))
        FAllerA = TexteVersEntier(page);
    const QString question = tag->GetValeur(QStringLiteral("numquest"));
    if (EstEntier(question))
        FNumQuest = TexteVersEntier(question);
}

// Builds the call that saves the page number in question FNumQuest and moves on. The result is
// empty when the list does not belong to a page break with a document, or when the question is not
// found.
QString TBoutonDVS::TexteSaveNumPage(QString& htmlSoFar) const
{
    TObjetDV* saut = SautDePageProprietaire(FOwner);
    IDocumentDV* document = saut ? saut->DocumentDV() : nullptr;
    if (!document)
        return {};
    TObjetDV* question = document->GetObjetDV(document->IndexOfNoVulQuestionRef(FNumQuest, nullptr));
    if (!question)
        return {};
    // A question placed on another page has no input in this page's form, so the script would have
    // no field to write to; a hidden one is added for it.
    if (question->NoPage() != saut->NoPage()) {
        TLDVPageHTML* pages = nullptr;
        int index = -1;
        saut->getTLDVPageHTML(pages, index);
        TDVPageHTML* page = (pages && index >= 0 && index < pages->Count()) ? pages->GetItem(index) : nullptr;
        const QString nom = QStringLiteral("Q%1").arg(FNumQuest);
        // The name is looked up first, so the page does not receive a second hidden field for the
        // same question.
        if (!page || !page->IsHiddenExists(nom)) {
            const QString champ = QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"%1\" VALUE=\"\">").arg(nom);
            if (page)
                page->TSLHiddenName.Add(champ);
            else
                htmlSoFar = champ;
        }
    }
    // A target of -1 means the page after the break: on page 3 the script receives 4.
    const qint32 allerA = FAllerA == -1 ? saut->NoPage() + 1 : FAllerA;
    return QStringLiteral("javascript:SaveNumPage(document.MRLFLD,document.MRLFLD.PAGENO.value,'Q%1',%2,%3)")
        .arg(FNumQuest)
        .arg(allerA)
        .arg(FIsVerifAvtSubmit ? QStringLiteral("true") : QStringLiteral("false"));
}

// Returns the click script for the action. An empty result means there is none, and type changes
// only when the browser's own reset is to be used.
QString TBoutonDVS::TexteAction(QString& type, QString& htmlSoFar) const
{
    switch (FAction) {
    case TTActBarreNavig::tbnNone:
        // The blank is deliberate in effect: being non-empty, it makes GenereBaliseHTML write an
        // onclick that does nothing instead of taking the branch for buttons without an action.
        return QStringLiteral(" ");
    case TTActBarreNavig::tbnAbandonner:
        return QStringLiteral("javascript:_abandonner()");
    case TTActBarreNavig::tbnEffacer:
        return QStringLiteral("javascript:_effacer()");
    case TTActBarreNavig::tbnPrecedent:
        return QStringLiteral("javascript:_precedent()");
    case TTActBarreNavig::tbnRecalculer:
    case TTActBarreNavig::tabRecalculer:
        return QStringLiteral("javascript:_recalculer()");
    case TTActBarreNavig::tbnSommaire:
        return QStringLiteral("javascript:_sommaire()");
    case TTActBarreNavig::tbnSuivant:
        return QStringLiteral("javascript:_suivant()");
    case TTActBarreNavig::tbnSuspendre:
        return QStringLiteral("javascript:_suspendre()");
    case TTActBarreNavig::tbnValider:
        return QStringLiteral("javascript:_valider()");
    case TTActBarreNavig::tbnAllerA:
    case TTActBarreNavig::tbnAllerA_A:
        return QStringLiteral("javascript:gotopage(%1,'true')").arg(FAllerA);
    case TTActBarreNavig::tabSuivant:
    case TTActBarreNavig::tabEnvoyer: {
        if (!FOwner)
            return QStringLiteral("verif_avt_submit(1,document.MRLFLD,true)");
        if (FOwner->EcritScore())
            return QStringLiteral("ecritscore()");
        const qint32 noPage = FOwner->GetNoPage();
        // When the list gives no valid page number, the page count stands in for it: page 0 of a
        // 4-page document passes 4, while page 2 passes 2.
        return QStringLiteral("verif_avt_submit(%1,document.MRLFLD,true)")
            .arg(noPage >= 1 ? noPage : FOwner->GetNbPage());
    }
    case TTActBarreNavig::tabPrecedent:
        // Going back needs at least two pages; a button without an owner counts as being on a
        // single page and gets no script.
        return (FOwner ? FOwner->GetNbPage() : 1) >= 2 ? QStringLiteral("PriorBrowser()") : QString();
    case TTActBarreNavig::tabAnnuler:
        if (FOwner && FOwner->IsEffacerPerso())
            return QStringLiteral("ResetPage(this.form);");
        // An input of type RESET clears the form by itself, so no script is returned; links and
        // images, which cannot do so, call the form's reset method instead.
        type = QStringLiteral("RESET");
        return {};
    case TTActBarreNavig::tbnSaveNumPageDans:
        return TexteSaveNumPage(htmlSoFar);
    case TTActBarreNavig::tbnPersonnaliser:
        return FCodeJvsOnClick;
    case TTActBarreNavig::tbnImprime:
        return QStringLiteral("javascript:window.print()");
    case TTActBarreNavig::tbnImprimePDF:
        // A positive target prints that page, so 2 gives _imprimerPDF(2); with 0 or -1 the page
        // number is read from the form when the button is clicked.
        return FAllerA > 0 ? QStringLiteral("javascript:_imprimerPDF(%1)").arg(FAllerA)
                           : QStringLiteral("javascript:_imprimerPDF(document.MRLFLD.PAGENO.value)");
    case TTActBarreNavig::tbnCloseWindow:
        return QStringLiteral("javascript:window.close();");
    }
    // Reached for an action value that none of the cases names, which a stored record may contain
    // since it is cast without a check.
    return {};
}

void TBoutonDVS::AjouteScriptTimer(TTag& tag, const QString& htmlName, TStringList* scriptJs,
                                   bool& useJs) const
{
    const IDocumentDV* document = FOwner ? FOwner->DocumentProprietaire() : nullptr;
    // No timer is written while the document is in HTML edition mode, so the button keeps its
    // normal display there.
    if ((document && document->IsModEditionHTML()) || FTimer <= 0 || !scriptJs)
        return;
    QString afficher = QStringLiteral("false");
    // A button that is to appear after the delay must start hidden; one that is to disappear
    // starts visible and passes false. The style set here replaces one the tag already had.
    if (FActionTimer == TBoutonDVAction::tbaAfficher) {
        afficher = QStringLiteral("true");
        FixeParam(tag, QStringLiteral("style"), QStringLiteral("display:none"));
    }
    // With a delay of 5 and tbaAfficher, the line ends with true,5.
    scriptJs->Add(QStringLiteral("ShowHideObjInterval(\"%1\",%2,%3)").arg(htmlName, afficher).arg(FTimer));
    // The flag is raised but never lowered, so one variable can serve a whole series of buttons.
    useJs = true;
}

QString TBoutonDVS::GenereBaliseHTML(TTag& tag, TStringList* scriptJs, const QString& htmlSoFar, bool& useJs)
{
    bool image = false;
    // A tag from the template keeps its name. A new, empty tag becomes an image only when the
    // image file exists, and an input button otherwise, so a missing file still leaves a usable
    // button.
    if (!tag.Name().isEmpty()) {
        image = SameText(tag.Name(), QStringLiteral("IMG"));
    } else {
        const QString fichier = GetImage();
        image = !fichier.isEmpty() && FileExists(fichier);
        tag.SetName(image ? QStringLiteral("IMG") : QStringLiteral("INPUT"));
    }
    const bool lien = SameText(tag.Name(), QStringLiteral("a"));
    const bool input = SameText(tag.Name(), QStringLiteral("input"));
    QString type = QStringLiteral("BUTTON");
    QString html = htmlSoFar;
    // Must run before type and html are used: it may change type to RESET and put a hidden field
    // in html.
    const QString action = TexteAction(type, html);
    const QString htmlName = GetNomBoutonDV(FAction);
    const bool reset = type == QLatin1String("RESET");
    if (lien) {
        if (!action.isEmpty()) {
            if (!htmlName.isEmpty())
                FixeParam(tag, QStringLiteral("id"), htmlName);
            // Returning false keeps the browser from following the link once the script has run.
            FixeParam(tag, QStringLiteral("onclick"),
                      ValeurAttribut(action + QStringLiteral(";return(false);")));
        } else {
            FixeParam(tag, QStringLiteral("onclick"),
                      reset ? QStringLiteral("document.MRLFLD.reset();return(false);")
                            : QStringLiteral("return(false);"));
        }
        AjouteScriptTimer(tag, htmlName, scriptJs, useJs);
        return QStringLiteral("%1 %2").arg(html, tag.Text());
    }
    if (image) {
        // The image itself carries no action; it is wrapped in a link that has the identifier and
        // the click script.
        TTag a;
        a.SetName(QStringLiteral("a"));
        if (!htmlName.isEmpty())
            FixeParam(a, QStringLiteral("id"), htmlName);
        FixeParam(a, QStringLiteral("href"), QStringLiteral("javascript:void()"));
        if (!action.isEmpty())
            FixeParam(a, QStringLiteral("onclick"),
                      ValeurAttribut(action + QStringLiteral(";return(false)")));
        else
            FixeParam(a, QStringLiteral("onclick"),
                      reset ? QStringLiteral("document.MRLFLD.reset();return(false)")
                            : QStringLiteral("return(false)"));
        // The timer is set on the link, not on the image, because the link bears the identifier
        // the script is given and hiding it hides the image inside.
        AjouteScriptTimer(a, htmlName, scriptJs, useJs);
        // A source already present in the template wins. Otherwise only the file name is written,
        // without the folder of the resolved path.
        if (tag.GetValeur(QStringLiteral("SRC")).isEmpty())
            FixeParam(tag, QStringLiteral("SRC"), ExtractFileName(GetImage()));
        FixeParam(tag, QStringLiteral("border"), QStringLiteral("0"));
        return QStringLiteral("%1 %2").arg(html, a.Text() + tag.Text() + QStringLiteral("</a>"));
    }
    if (input) {
        FixeParam(tag, QStringLiteral("TYPE"), type);
        if (!htmlName.isEmpty())
            FixeParam(tag, QStringLiteral("NAME"), htmlName);
        // The caption between blanks, as entities; a quote in it must not
        // end the attribute.
        FixeParam(tag, QStringLiteral("VALUE"),
                  QStringLiteral(" %1 ")
                      .arg(EntitesHTML(GetCaption(), true, false))
                      .replace(QLatin1Char('"'), QLatin1String("&quot;")));
    }
    // Template tags other than links, images and inputs also arrive here; they keep their own
    // content and receive just the script, unescaped until this point.
    if (!action.isEmpty())
        FixeParam(tag, QStringLiteral("onclick"), ValeurAttribut(action));
    tag.RemoveParamByName(QStringLiteral("dvs"));
    AjouteScriptTimer(tag, htmlName, scriptJs, useJs);
    return QStringLiteral("%1 %2").arg(html, tag.Text());
}

void TBoutonDVS::GetHTML(TStringList& TSL, TStringList* ScriptJs, bool& UseJs)
{
    TDVAnalyseModeleHTML* analyse = FOwner ? FOwner->AnalyseModeleHTML() : nullptr;
    // Without an analysed template, or with an index outside its working copy, the button is built
    // from nothing and appended to TSL; an invisible one then produces no output.
    if (!analyse || FIndexTagDansModele < 0 || FIndexTagDansModele >= analyse->TagParserModif().Count()) {
        if (!FVisible)
            return;
        TTag tag;
        TSL.Add(GenereBaliseHTML(tag, ScriptJs, QString(), UseJs));
        return;
    }
    TTag* item = analyse->TagParserModif().GetTag(FIndexTagDansModele);
    TTag copie;
    // The changes are made on a copy, because the original tag is emptied and replaced by the
    // finished text at the end.
    copie.Assign(*item);
    QString html;
    if (FVisible) {
        html = GenereBaliseHTML(copie, ScriptJs, QString(), UseJs);
    } else {
        // In a template the tag stays in its place and is hidden by its style, unlike the case
        // without a template, where nothing is written.
        FixeParam(copie, QStringLiteral("style"), QStringLiteral("display:none"));
        copie.RemoveParamByName(QStringLiteral("dvs"));
        html = copie.Text();
    }
    item->Clear();
    item->SetTextItem(html);
}

// The record is a length followed by a block. The whole block is taken from TS before any field is
// read, so TS ends up after it even when the block holds more fields than are read here.
void TBoutonDVS::LoadFromStream(TStream& TS)
{
    if (TS.AtEnd())
        return;
    const qint32 longueur = StreamReadInt32(TS);
    // An empty record leaves every field as it was.
    if (longueur <= 0 || TS.AtEnd())
        return;
    // Checked before the buffer is sized, so a damaged length raises a read error instead of
    // asking for that much memory.
    if (longueur > TS.Remaining())
        throw EReadError(SReadError);
    TMemoryStream bloc;
    bloc.SetSize(longueur);
    TS.ReadBuffer(const_cast<char*>(bloc.Memory()), longueur);
    bloc.SetPosition(0);
    if (bloc.AtEnd())
        return;
    FVersionLu = StreamReadInt32(bloc);
    if (!bloc.AtEnd()) {
        // Version 0 and below stored the caption as ANSI, later ones as Unicode; reading with the
        // wrong routine would also misplace all the fields that follow.
        if (FVersionLu <= 0)
            StreamReadAnsiStr(bloc, FCaption);
        else
            StreamReadUnicodeStr(bloc, FCaption);
    }
    // Only the low byte of the stored Int32 is kept: 258 would give action 2.
    if (!bloc.AtEnd())
        FAction = static_cast<TTActBarreNavig>(static_cast<quint8>(StreamReadInt32(bloc)));
    if (!bloc.AtEnd())
        FAllerA = StreamReadInt32(bloc);
    if (!bloc.AtEnd()) {
        // Emptied first, so the stored translations do not mix with those already held.
        FTraduction.Clear();
        FTraduction.LoadFromStream(bloc);
    }
    if (!bloc.AtEnd())
        FVisible = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, FImage);
    if (!bloc.AtEnd())
        FNumQuest = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, FCodeJvsOnClick);
    if (!bloc.AtEnd())
        FIsVerifAvtSubmit = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        FTimer = StreamReadInt32(bloc);
    if (!bloc.AtEnd())
        FActionTimer = static_cast<TBoutonDVAction>(StreamReadByte(bloc));
}

// The order of the writes is the format LoadFromStream expects. A new field belongs at the end,
// where a reader finds the end of a shorter block and keeps its default.
void TBoutonDVS::SaveToStram(TStream& Ts) const
{
    // Assembled in memory first, because the length has to precede the content in Ts.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, FVersion);
    // The reference caption is written as it is, not the translation GetCaption may return.
    StreamWriteUnicodeStr(bloc, FCaption);
    StreamWriteInt32(bloc, static_cast<qint32>(FAction));
    StreamWriteInt32(bloc, FAllerA);
    FTraduction.SaveToStream(bloc);
    StreamWriteBool(bloc, FVisible);
    StreamWriteAnsiStr(bloc, FImage);
    StreamWriteInt32(bloc, FNumQuest);
    StreamWriteAnsiStr(bloc, FCodeJvsOnClick);
    StreamWriteBool(bloc, FIsVerifAvtSubmit);
    StreamWriteInt32(bloc, FTimer);
    StreamWriteByte(bloc, static_cast<quint8>(FActionTimer));
    StreamWriteInt32(Ts, static_cast<qint32>(bloc.Size()));
    bloc.SaveToStream(Ts);
}
