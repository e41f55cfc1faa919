/*
 * Turns an HTML model into the upload block of a question. The model is parsed, its styles are
 * merged into the current page, and two nested ranges are found: the body, then the zone inside
 * it. Marked tags from the zone onwards are edited in place in the parser, and only then is the
 * body copied to the output list, so every edit has to come before that last loop. The small
 * helpers find a tag by its marker and write its attributes.
 */
#include "survey/questions/blocupload.h"

#include "base/tagsearches.h"
#include "base/ttagparserhtml.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tldvstylescss.h"
#include "survey/questions/sortiequestionpage.h"
#include "survey/scripts/stylespage.h"

namespace {

// Values are written quoted: the ids and handlers hold characters an
// unquoted attribute cannot.
void Attribut(TTag& Tag, const QString& Nom, const QString& Valeur)
{
    // No escaping happens here: a double quote inside the value would end the attribute early,
    // which is what toHtmlEscaped prevents for the picture sources.
    Tag.SetValeur(Nom, u'"' + Valeur + u'"');
}

bool Marque(const TTag& Tag, const QString& Marqueur)
{
    const int i = Tag.IndexOf(Marqueur);
    // The marker must be on an opening tag and equal 1, so dvsImage="0" does not count.
    return Tag.TypeTag() == TTypeTag::ttTag && !Tag.FinTag() && i >= 0 &&
           Tag.GetValeurParam(i) == QLatin1String("1");
}

// The first tag of the range bearing the marker.
TTag* TagMarque(const T_TagParser& Parser, const QString& Marqueur, int Debut, int Fin)
{
    // Fin is included. When a marker occurs twice, the later tag stays untouched.
    for (int i = Debut; i <= Fin; ++i)
        if (Marque(*Parser.GetTag(i), Marqueur))
            return Parser.GetTag(i);
    return nullptr;
}

void AjouteAuStyle(TTag& Tag, const QString& Ajout)
{
    // The addition goes last because a later CSS declaration normally wins: "display:block"
    // becomes "display:block;display:none", which hides the tag.
    const QString style = Tag.GetValeur(QStringLiteral("style"));
    Attribut(Tag, QStringLiteral("style"), style.isEmpty() ? Ajout : style + u';' + Ajout);
}

// A size the model's picture already has is kept and copied to the
// script's own attribute; otherwise both come from the element.
void Dimension(TTag& Image, const QString& Nom, const QString& NomDvs, qint32 Valeur)
{
    // A size of 0 or less means none is set, and neither attribute is written. With 120 and no
    // width in the model both become "120px"; a model width of 80 stays and is copied as "80".
    if (Valeur <= 0)
        return;
    if (Image.IndexOf(Nom) >= 0) {
        Attribut(Image, NomDvs, Image.GetValeur(Nom));
        return;
    }
    const QString texte = QStringLiteral("%1px").arg(Valeur);
    Attribut(Image, Nom, texte);
    Attribut(Image, NomDvs, texte);
}

// Looks for the selector ".Classe" among the rules for the medium "all"; a missing medium or rule
// gives an empty text.
QString RegleClasse(TDVPageHTML& Page, const QString& Classe)
{
    TLDVStylesCSS& styles = Page.StyleCSSInt();
    const int m = styles.indexOfMedia(QStringLiteral("all"));
    if (m < 0)
        return QString();
    const TDVStyleObj& regles = styles.Items(m)->Style();
    const int r = regles.IndexOfEnteteCSS(u'.' + Classe);
    return r < 0 ? QString() : regles.Items(r)->CSS;
}

} // namespace

bool EcritBlocModeleUpload(TObjetDV& Element, const QString& Modele, const TZonesUpload& Zones,
                           TLDVPageHTML* PHtm, TStringList& TSL)
{
    const QString fichier = ResolveExistingPath(Modele);
    TTagParserHTML parser;
    parser.LoadFromFile(fichier, true);
    if (!parser.IsUTF8())
        parser.Relit(TEncoding::UTF8());
    TDVPageHTML* page = PageQuestionEnCours(Element);
    // The merge comes before the dvsFlash step, whose RegleClasse call searches this same style
    // sheet. It also precedes the checks that can return false.
    if (page)
        FusionneBalisesStyle(parser, page->StyleCSSInt());

    // Without a BODY the whole model counts as body. With one at tag 4 closing at tag 20, the
    // range is 5 to 19; an empty body gives debut > fin and ends the call.
    int debut = 0;
    int fin = parser.Count() - 1;
    int body = 0;
    int finBody = 0;
    if (ChercheBlocTag(QStringLiteral("BODY"), parser, body, finBody, 0, -1)) {
        debut = body + 1;
        fin = finBody - 1;
    }
    if (debut > fin)
        return false;

    int zone = -1;
    int finZone = -1;
    // A tag marked dvsZPopup names the zone; without one, the next block found in the body serves.
    // The index is put back to -1 after a failed search, so that one test covers both ways.
    const TTag* popup = TagMarque(parser, QStringLiteral("dvsZPopup"), debut, fin);
    if (popup) {
        const int i = parser.IndexOfTag(popup);
        if (!ChercheBlocTag(popup->Name(), parser, zone, finZone, i, fin))
            zone = -1;
    } else if (!ChercheBlocSuivant(parser, zone, finZone, debut, fin)) {
        zone = -1;
    }
    if (zone < 0 || zone > fin)
        return false;

    const QString& nom = Zones.Nom;
    // Markers are searched from the zone's first tag to the end of the body, so one standing
    // before the zone is not seen.
    const auto marque = [&](const char* m) { return TagMarque(parser, QString::fromLatin1(m), zone, fin); };
    const QString afficheZone = QStringLiteral("ShowZoneUpldImage('%1')").arg(nom);
    if (Zones.PourImage) {
        TTag* tete = parser.GetTag(zone);
        Attribut(*tete, QStringLiteral("id"), Zones.ZoneDivImg);
        if (Zones.Cache)
            AjouteAuStyle(*tete, QStringLiteral("display:none"));
        if (TTag* t = marque("dvsDelete"))
            Attribut(*t, QStringLiteral("onclick"), QStringLiteral("DeleteUpldImage('%1')").arg(nom));
        TTag* montre = marque("dvsShow");
        if (montre)
            Attribut(*montre, QStringLiteral("onclick"), afficheZone);
        if (TTag* t = marque("dvsZImage")) {
            Attribut(*t, QStringLiteral("id"), Zones.ZoneImg);
            // The picture's zone opens the upload on a click only when the model has no dvsShow
            // tag to do so.
            if (!montre)
                Attribut(*t, QStringLiteral("onclick"), afficheZone);
        }
        if (TTag* t = marque("dvsImage")) {
            Attribut(*t, QStringLiteral("src"), Zones.Image.toHtmlEscaped());
            Attribut(*t, QStringLiteral("id"), Zones.NomImage);
            Attribut(*t, QStringLiteral("onclick"), afficheZone);
            Attribut(*t, QStringLiteral("dvsSrc"), Zones.ImageDefaut.toHtmlEscaped());
            Dimension(*t, QStringLiteral("width"), QStringLiteral("dvsWidth"), Zones.Largeur);
            Dimension(*t, QStringLiteral("height"), QStringLiteral("dvsHeight"), Zones.Hauteur);
        }
        if (TTag* t = marque("dvsUpload")) {
            Attribut(*t, QStringLiteral("id"), Zones.ZoneUpld);
            // For a picture the upload part starts hidden; in the other branch nothing is added to
            // hide it.
            AjouteAuStyle(*t, QStringLiteral("display:none"));
        }
    } else {
        if (TTag* t = marque("dvsUpload")) {
            Attribut(*t, QStringLiteral("id"), Zones.ZoneUpld);
            Attribut(*t, QStringLiteral("style"), t->GetValeur(QStringLiteral("style")) + u';');
        }
        if (TTag* t = marque("dvsZOk"))
            Attribut(*t, QStringLiteral("id"), Zones.ZoneUpldOk);
    }
    if (TTag* t = marque("dvsZFile"))
        Attribut(*t, QStringLiteral("id"), Zones.ZoneFile);
    if (TTag* t = marque("dvsFile")) {
        Attribut(*t, QStringLiteral("name"), nom);
        // Browsers do not submit a disabled input, so the field sends nothing until it is enabled.
        // The test avoids adding the attribute twice.
        if (t->IndexOf(QStringLiteral("disabled")) < 0)
            t->AjouteParam(QStringLiteral("disabled"));
    }
    if (TTag* t = marque("dvsZFlashFile"))
        Attribut(*t, QStringLiteral("id"), Zones.ZoneFlashFile);
    if (TTag* t = marque("dvsLabelFlash"))
        Attribut(*t, QStringLiteral("id"), Zones.ZoneFlashLabel);
    if (TTag* t = marque("dvsFlash")) {
        Attribut(*t, QStringLiteral("id"), Zones.ZoneFlash);
        const QString classe = t->GetValeur(QStringLiteral("class"));
        // The class is recorded once per list, as name="rule", however many upload zones use it;
        // without a page or a rule the quotes stay empty.
        if (!classe.isEmpty() && PHtm && PHtm->VarGlobale.IndexOfName(classe) < 0)
            PHtm->VarGlobale.Add(
                QStringLiteral("%1=\"%2\"").arg(classe, page ? RegleClasse(*page, classe) : QString()));
    }
    if (TTag* t = marque("dvsUploadFile"))
        Attribut(*t, QStringLiteral("onclick"), QStringLiteral("UploadFile('%1')").arg(nom));

    // The whole body goes out, not just the zone, one list entry per tag.
    for (int i = debut; i <= fin; ++i)
        TSL.Add(parser.GetTag(i)->Text());
    return true;
}
