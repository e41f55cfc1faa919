// The page output of a theme.
#include "survey/elements/tdvtheme.h"

#include "base/format.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "platform/imagefichier.h"
#include "platform/tclassregistry.h"
#include "platform/tfont.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/popuphint.h"
#include "survey/model/tdvelementsapercu.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"

#include <QImageReader>

namespace {

const QString SThemeMotDePasse = QStringLiteral("Mot de passe");
const QString SThemeValider = QStringLiteral("Valider");
// The button cell of a theme whose picture cannot be read.
constexpr int LargeurBoutonTheme = 20;

// ID of the theme's container; GetNomObjetJvs builds the same name for scripts, so the two must
// change together.
QString NomConteneurTheme(int Index)
{
    return Format(QStringLiteral("IdxContTheme%d"), {Index});
}

// ID of the zone that holds the contents. The open/close button and the display condition both
// reach the zone by this name.
QString NomZoneTheme(int Index)
{
    return Format(QStringLiteral("IdxTheme%d"), {Index});
}

// The picture's width in pixels; 0 when the file is missing or unreadable.
int LargeurImageTheme(const QString& Fichier)
{
    if (Fichier.isEmpty())
        return 0;
    const QImage image = LitImage(ResolveExistingPath(Fichier));
    return image.isNull() ? 0 : image.width();
}

// Elements a theme's contents never run across.
bool ArreteTheme(TObjetDV* e)
{
    // Classes are compared by name and derived classes count too. The next theme is among them, so
    // contents stop there even without an end element.
    for (const char* classe : {"TDVFinTheme", "TDVTheme", "TDVSautCol", "TDVFinSection", "TDVFinMasqueZone"})
        if (InheritsFrom(e, QLatin1String(classe)))
            return true;
    // The element must not be null here; the caller tests that first.
    return e->GetIsLikeSautdepage();
}

// Gives null for a missing page set or an index out of range. GetHTML2 checks this once, and the
// three outputs behind it then use the page without testing again.
TDVPageHTML* PageTheme(TLDVPageHTML* PHtm, int IdxPHtm)
{
    return PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count() ? PHtm->GetItem(IdxPHtm) : nullptr;
}

} // namespace

void TDVTheme::GetHTML(TObject*, TStringList& TSL, bool)
{
    // Positioned themes and static modes get no button, which agrees with GetHTML2Zone showing
    // their contents at all times.
    const bool bouton = UseShowHideTheme && HTMLProperties().Position().isEmpty() && !IsModStatic();
    const QString couleur = Format(QStringLiteral(" bgcolor=\"%s\""), {CouleurEnHexa(BackGrdColor)});
    TSL.Add(QStringLiteral("<table border=\"0\" cellpadding=\"2\" width=\"100%\">"));
    TSL.Add(QStringLiteral("   <tr>"));
    QString cellule = QStringLiteral("<TD");
    // The title cell claims the full width just when no button cell has to fit beside it.
    if (!bouton)
        cellule += QStringLiteral(" width=\"100%\"");
    if (PositionTheme == TPosTxt::tsCenter)
        cellule += QStringLiteral(" align=\"center\"");
    else if (PositionTheme == TPosTxt::tsRight)
        cellule += QStringLiteral(" align=\"right\"");
    if (UseCouleurDeFond)
        cellule += couleur;
    TSL.Add(cellule + QLatin1Char('>'));
    if (bouton) {
        // With a button, the title cell holds an inner table whose first cell is the title and
        // whose second is the button. The cell end written after the title then closes the inner
        // cell, not the outer one.
        TSL.Add(QStringLiteral("<table border=\"0\" cellpadding=\"0\" width=\"100%\">"));
        TSL.Add(QStringLiteral("<tr><td>"));
    }
    TSL.Add(FormatTextePoliceHTML(*Font, GetTextHTML()));
    TSL.Add(QStringLiteral("   </td>"));
    if (bouton) {
        // An open theme shows ImageUp and a closed one ImageDown.
        const QString image = IsExpanded ? ImageUp() : ImageDown();
        // A width of 0 means the picture cannot be shown: a picture 32 pixels wide gives a 32px
        // cell, a missing one gives 20px and a text sign instead.
        const int largeurLue = LargeurImageTheme(image);
        const int largeur = largeurLue > 0 ? largeurLue : LargeurBoutonTheme;
        QString celluleBouton = Format(QStringLiteral("<TD width=\"%dpx\" align=\"center\""), {largeur});
        if (UseCouleurDeFond)
            celluleBouton += couleur;
        TSL.Add(celluleBouton + QLatin1Char('>'));
        // Both forms of the button call the same script with the zone, the sign for open and the
        // sign for closed, in that order. The picture form passes file names, the text form a
        // minus and a plus, so the order must stay the same in both.
        const QString zone = NomZoneTheme(AbsoluteIndex());
        if (largeurLue > 0)
            TSL.Add(Format(
                QStringLiteral("<img src=\"%s\" style=\"cursor:pointer\" "
                               "onclick=\"AffichageTheme(this,'%s','%s','%s')\">"),
                {ExtractFileName(image), zone, ExtractFileName(ImageUp()), ExtractFileName(ImageDown())}));
        else
            TSL.Add(FormatTextePoliceHTML(
                *Font, Format(QStringLiteral("<span style=\"cursor:pointer\" "
                                             "onclick=\"AffichageTheme(this,'%s','%s','%s')\">%s</span>"),
                              {zone, QStringLiteral("-"), QStringLiteral("+"),
                               IsExpanded ? QStringLiteral("-") : QStringLiteral("+")})));
        TSL.Add(QStringLiteral("   </td>"));
        TSL.Add(QStringLiteral("   </tr>"));
        TSL.Add(QStringLiteral("</table>"));
    }
    TSL.Add(QStringLiteral("   </tr>"));
    TSL.Add(QStringLiteral("</table>"));
}

// Chooses one of three outputs, and the order matters: a theme with HTMLDynamique takes the script
// form even if it also has a password. The password form returns Index as it came, so the elements
// after the theme are left to the caller.
int TDVTheme::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme,
                       QList<TObject*>* LDV, bool InTableau, int& Index)
{
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (!PageTheme(PHtm, IdxPHtm))
        return Index;
    if (HTMLDynamique)
        return GetHTML2Dynamique(PHtm, IdxPHtm, TLQParTheme, LDV, Index);
    if (FUsePassWord) {
        GetHTML2MotDePasse(PHtm, IdxPHtm);
        return Index;
    }
    return GetHTML2Zone(PHtm, IdxPHtm, TLQParTheme, LDV, InTableau, Index);
}

// Generates the header and contents into a temporary page set, then turns each body line into a
// document.write call inside a function named after NoTheme, such as part3. Nothing is added to
// the real page's body.
int TDVTheme::GetHTML2Dynamique(TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                                int& Index)
{
    TDVPageHTML& page = *PHtm->GetItem(IdxPHtm);
    TLDVPageHTML temporaires;
    // One page must exist before anything is generated. Elements may add more, so each is sent to
    // the page that is last at that moment, and the loops further down gather them all.
    temporaires.Add(std::make_unique<TDVPageHTML>());
    GetHTML(this, temporaires.GetItem(0)->CorpsHTML, false);
    if (auto* document = dynamic_cast<TLDVNode*>(DocumentDV())) {
        int i = Index + 1;
        // The scan stays below this index, so with 10 elements it reaches index 8 at most.
        const int dernier = document->Count() - 1;
        while (i < dernier) {
            TObjetDV* element = document->GetObjetDV(i);
            // Only the next theme or the end of the frame stops this scan. Page breaks, which stop
            // GetHTML2Zone, are passed through.
            if (InheritsFrom(element, QStringLiteral("TDVTheme")) ||
                InheritsFrom(element, QStringLiteral("TDVFinCadre")))
                break;
            if (element) {
                element->SetTLDVPageHTML(&temporaires, temporaires.Count() - 1);
                // An element may handle its own contents and returns the last index it dealt with;
                // if that is 15, the scan goes on at 16.
                i = element->GetHTML2(this, &temporaires, temporaires.Count() - 1, TLQParTheme, LDV, false,
                                      i);
            }
            Index = i;
            ++i;
        }
    }
    // Scripts of the contents are added before the insertion point is noted, so they stay outside
    // the generated function.
    for (int p = 0; p < temporaires.Count(); ++p)
        page.Jvs.AddStrings(temporaires.GetItem(p)->Jvs);
    const int debut = page.Jvs.Count();
    // The lines go into single-quoted script strings: an apostrophe in a
    // title would end the string and break the frame's script.
    for (int p = 0; p < temporaires.Count(); ++p) {
        const TStringList& corps = temporaires.GetItem(p)->CorpsHTML;
        for (int k = 0; k < corps.Count(); ++k)
            page.Jvs.Add(Format(QStringLiteral("document.write('%s')"), {EchappeChaineJvs(corps[k], false)}));
    }
    // The function's opening goes in at the noted position, ahead of the body lines already added.
    // With 4 script lines present, it lands at index 4 and the first document.write moves to 5.
    if (page.Jvs.Count() > 0) {
        page.Jvs.Insert(debut, Format(QStringLiteral("function part%d() {"), {NoTheme}));
        page.Jvs.Add(QStringLiteral("}"));
    }
    return Index;
}

// Writes the barrier in a fixed order: page fields carrying NoTheme, the title bar, the password
// box with its button, then page fields carrying NoPage(). The contents are not generated here.
void TDVTheme::GetHTML2MotDePasse(TLDVPageHTML* PHtm, int IdxPHtm)
{
    TStringList& corps = PHtm->GetItem(IdxPHtm)->CorpsHTML;
    const auto champsPage = [&](int numero) {
        corps.Add(Format(QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"PAGENO\" VALUE=\"%d\">"), {numero}));
        corps.Add(Format(QStringLiteral("<INPUT TYPE=HIDDEN NAME=\"NUMPAGE\" VALUE=\"%d\">"), {numero}));
    };
    champsPage(NoTheme);
    corps.Add(QStringLiteral("<HR>"));
    GetHTML(this, corps, false);
    corps.Add(QStringLiteral("<BR>"));
    corps.Add(QStringLiteral("<DIV align=\"center\">"));
    // Without a document the label keeps a default font rather than the question font.
    TFont police;
    const IDocumentDV* document = DocumentDV();
    if (document)
        document->GetPoliceOption(TOptChange::topPoliceQues, police);
    corps.Add(FormatTextePoliceHTML(police, SThemeMotDePasse));
    // The box and its button are both named after NoTheme, so theme 3 gives DVS_3 and BTN_3.
    corps.Add(Format(QStringLiteral("<INPUT TYPE=\"PASSWORD\" NAME=\"DVS_%d\">"), {NoTheme}));
    corps.Add(Format(QStringLiteral("<INPUT TYPE=\"BUTTON\" NAME=\"BTN_%d\" VALUE=\"%s\">"),
                     {NoTheme, SThemeValider}));
    corps.Add(QStringLiteral("</DIV>"));
    champsPage(NoPage());
    corps.Add(QStringLiteral("<HR>"));
}

// Writes the theme's container with the title bar, then the zone, and generates the elements into
// that zone until one that ends the theme. Index finishes on the last element handled.
int TDVTheme::GetHTML2Zone(TLDVPageHTML* PHtm, int IdxPHtm, TList2Int* TLQParTheme, QList<TObject*>* LDV,
                           bool InTableau, int& Index)
{
    TDVPageHTML& page = *PHtm->GetItem(IdxPHtm);
    TStringList& corps = page.CorpsHTML;
    IDocumentDV* document = DocumentDV();
    auto* ldv = dynamic_cast<TLDVNode*>(document);
    const int index = AbsoluteIndex();
    const QString zone = NomZoneTheme(index);

    // A theme with a display condition gets a hidden field holding it, named TESTQIdxTab12 for
    // index 12. In HTML editing the value is simply 1 in place of the condition.
    if (!IsModInactif() && AffichageConditionnel() && document) {
        const QString champ = Format(QStringLiteral("TESTQIdxTab%d"), {index});
        // The condition is script text with its own quotes: made safe for
        // the attribute that carries it.
        const QString valeur = IsModEditionHTML()
                                   ? QStringLiteral("1")
                                   : EchappeAttributPopupHint(document->ConditionAffichage(index));
        corps.Add(
            Format(QStringLiteral("<INPUT TYPE=\"HIDDEN\" NAME=\"%s\" VALUE=\"%s\">"), {champ, valeur}));
        page.UseListeInit_Perso = true;
        // One condition drives two areas, the contents zone and the element's own zone, so each
        // needs its own start-up call on the same field.
        page.ListeInit_Perso.Add(Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"), {champ, zone}));
        page.ListeInit_Perso.Add(
            Format(QStringLiteral("Init_MasquageZone(\"%s\",\"%s\")"), {champ, GetZoneIdx()}));
    }

    // Records where an element's output begins, just in the element preview. The lookup avoids a
    // second entry for an element already recorded, for instance by a container that generated it.
    const auto enregistreApercu = [&](TObjetDV* element, int debut) {
        if (PHtm->IsModApercuElements && ldv && ldv->ElementsApercu().IndexOfObjetDV(element) < 0)
            ldv->ElementsApercu().Add(element, corps, debut, -1);
    };
    // Has to be read before the container is written, as it marks the first line of the theme's
    // output.
    const int debutApercu = corps.Count();
    QString conteneur = Format(QStringLiteral("<DIV ID=\"%s\""), {NomConteneurTheme(index)});
    // An inactive theme is still written but hidden; the online preview adds attributes that tell
    // it apart.
    if (IsModInactif()) {
        conteneur += QStringLiteral(" style=\"display:none\"");
        if (IsModApercuEnLigneHTML())
            conteneur += QStringLiteral(" dvsVisible=\"0\" class=\"ColorHide\"");
    }
    corps.Add(conteneur + QLatin1Char('>'));
    QString initiale;
    GetStyleAffichageInitial(initiale);
    corps.Add(initiale);
    GetHTML(this, corps, false);
    AjouteSautsDeLigne(corps);
    corps.Add(QStringLiteral("</DIV>"));
    enregistreApercu(this, debutApercu);

    // Static modes and positioned themes cannot be opened by the respondent:
    // they are always shown.
    if (IsExpanded || IsModStatic() || !HTMLProperties().Position().isEmpty())
        corps.Add(Format(QStringLiteral("<DIV ID=\"%s\" dvsthemevu=\"1\">"), {zone}));
    else
        corps.Add(Format(QStringLiteral("<DIV ID=\"%s\" style=\"display:none\">"), {zone}));

    // Without a TLDVNode document there are no elements to walk, and the zone stays empty.
    if (ldv) {
        // Starts from the element after this one rather than from Index; a negative result means
        // there is none and skips the loop.
        int i = ldv->GetNextObjetDV(this);
        const int dernier = ldv->Count() - 1;
        while (i >= 0 && i < dernier) {
            TObjetDV* element = ldv->GetObjetDV(i);
            // Stopping here leaves Index on the element before the stopper: if 15 ends the theme,
            // Index is 14 and a caller that steps on by one meets 15 itself.
            if (!element || ArreteTheme(element))
                break;
            Index = i;
            // These two calls work on the page before the element's body is written, and the
            // element is told its page before it generates itself.
            element->GenObligatoire(PHtm, IdxPHtm);
            element->GetVariableGlobale(PHtm);
            const int debut = corps.Count();
            element->SetTLDVPageHTML(PHtm, IdxPHtm);
            // The result may lie well past i when the element is a container, so it is stored in
            // Index before stepping on; otherwise nested contents would be generated twice.
            i = element->GetHTML2(this, PHtm, IdxPHtm, TLQParTheme, LDV, InTableau, Index);
            Index = i;
            enregistreApercu(element, debut);
            ++i;
        }
    }
    corps.Add(QStringLiteral("</DIV>"));
    corps.Add(QStringLiteral("</DIV>"));
    return Index;
}
