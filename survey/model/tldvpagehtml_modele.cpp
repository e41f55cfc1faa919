// The work done on an HTML template before pages are poured into it: edit
// markers, edited files, the head's META entries and styles, customised
// style sheets, and the start and end pages.
#include "survey/model/tldvpagehtml.h"

#include "base/pathfunctions.h"
#include "base/tagsearches.h"
#include "base/trd_stylesinspector.h"
#include "base/tutf8encodingsansbom.h"
#include "platform/exception.h"
#include "platform/winpath.h"
#include "survey/model/dvstextes.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/pagehtmlbalises.h"
#include "survey/model/scriptsbalises.h"

namespace {

// Prepares HTML templates so that page text can be poured into them, and writes the style sheets
// and the start and end pages that go with the document. ChargeModele supplies a page's own
// template or the common one; AjouteMarqueursEdition then names the images, text elements and
// Flash objects that can be edited, and AppliqueFichiersEdites finds them by those names, so the
// two must run in that order. PrepareTete completes the head with styles, scripts and META
// entries. The parser is a flat list of items, so an insertion or deletion shifts the indexes
// behind it, which dictates much of the ordering here.
const QString ClassIdFlash = QStringLiteral("D27CDB6E-AE6D-11cf-96B8-444553540000");

// A closing tag is an item of its own whose name starts with a slash, so "/a" is asked for like
// any other name. Case does not matter.
bool EstBalise(const TTag* tag, const QString& nom)
{
    return tag->TypeTag() == TTypeTag::ttTag && tag->Name().compare(nom, Qt::CaseInsensitive) == 0;
}

// The "a" link that encloses the item at `index`, both tags removed.
void RetireLienAutour(T_TagParser& parser, int& index)
{
    // An item with no neighbour on one side cannot be enclosed. Nothing is removed either unless
    // both neighbours are the link's two tags.
    if (index <= 0 || index + 1 >= parser.Count())
        return;
    if (!EstBalise(parser.GetTag(index - 1), QStringLiteral("a")) ||
        !EstBalise(parser.GetTag(index + 1), QStringLiteral("/a")))
        return;
    // The closing tag goes first so that index - 1 stays valid. With the link at 4, the image at 5
    // and the end at 6, items 6 and then 4 are deleted, the image ends up at 4 and index follows
    // it.
    parser.Delete(index + 1);
    parser.Delete(index - 1);
    --index;
}

// The PARAM of that name inside the OBJECT block that starts at `debut`;
// -1. `fin` receives the block's closing item (or the last item).
int ParamObjet(const T_TagParser& parser, int debut, const QString& nom, int& fin)
{
    // A copy is passed because the search writes to this argument, and debut is still needed for
    // the loop.
    int d = debut;
    if (!ChercheBlocTag(QStringLiteral("OBJECT"), parser, d, fin, debut, -1))
        fin = parser.Count() - 1;
    for (int i = debut + 1; i < fin; ++i) {
        const TTag* tag = parser.GetTag(i);
        if (EstBalise(tag, QStringLiteral("PARAM")) &&
            tag->GetValeur(QStringLiteral("name")).compare(nom, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Sets the PARAM's value, adding the PARAM before the block's end when the
// block has none.
void FixeParamObjet(T_TagParser& parser, int debut, const QString& nom, const QString& valeur)
{
    // Even when the PARAM is missing, fin comes back set, and it is the insertion point used
    // below.
    int fin = -1;
    const int p = ParamObjet(parser, debut, nom, fin);
    if (p >= 0) {
        parser.GetTag(p)->SetValeur(QStringLiteral("value"), valeur);
        return;
    }
    // The value is written without adding quotes, so callers must pass it already quoted, as
    // EntreGuillemets does.
    InsereBalise(parser, fin, QStringLiteral("<PARAM name=\"%1\" value=%2>").arg(nom, valeur));
}

QString EntreGuillemets(const QString& texte)
{
    return QLatin1Char('"') + texte + QLatin1Char('"');
}

} // namespace

// Clickable edit links exist only while editing on screen; deployment or either print flag turns
// them off.
bool TLDVPageHTML::IsEditionDesign() const
{
    return IsModEdition && !IsADeployer && !IsEditionImpression && !IsAImprimer;
}

// Names are given even outside design mode, because the edited files are looked up by them. The
// click actions are added in design mode only.
void TLDVPageHTML::AjouteMarqueursEdition(T_TagParser& Parser) const
{
    const bool design = IsEditionDesign();
    // Each counter advances for unnamed items only: an unnamed image, a named one and another
    // unnamed one give MRLFLD_IMG1, the existing name and MRLFLD_IMG2. Adding an unnamed image
    // earlier in a template therefore renumbers those after it.
    int compteurImage = 1;
    int compteurElement = 1;
    int compteurFlash = 1;
    for (int i = 0; i < Parser.Count(); ++i) {
        TTag* tag = Parser.GetTag(i);
        if (EstBalise(tag, QStringLiteral("IMG"))) {
            QString nom = tag->GetValeur(QStringLiteral("name"));
            if (nom.isEmpty()) {
                nom = QStringLiteral("MRLFLD_IMG%1").arg(compteurImage++);
                tag->SetValeur(QStringLiteral("name"), nom);
            }
            tag->SetValeur(QStringLiteral("border"), QStringLiteral("0"));
            // Outside design mode the image still gets an empty link, so its surroundings have the
            // same shape in both modes.
            const QString lien =
                design ? QStringLiteral("<a href=\"Click(%1)\">").arg(nom) : QStringLiteral("<a>");
            // The end goes in first, while the image is still at i; the opening then pushes the
            // image to i + 1 and the end to i + 2.
            InsereBalise(Parser, i + 1, QStringLiteral("</a>"));
            InsereBalise(Parser, i, lien);
            // Lands on the closing link, and the loop moves past it. Without this jump the image
            // would be met again and wrapped endlessly.
            i += 2;
        } else if (tag->TypeTag() == TTypeTag::ttTag &&
                   tag->GetValeur(QStringLiteral("dvs"))
                           .compare(QLatin1String("[TEXT]"), Qt::CaseInsensitive) == 0) {
            QString nom = tag->GetValeur(QStringLiteral("dvsname"));
            if (nom.isEmpty()) {
                nom = QStringLiteral("MRLFLD_ELT%1").arg(compteurElement++);
                tag->SetValeur(QStringLiteral("dvsname"), nom);
            }
            if (design) {
                tag->SetValeur(QStringLiteral("onclick"),
                               EntreGuillemets(QStringLiteral("document.location='Click(%1)'").arg(nom)));
                // An existing style is kept and extended: color:red becomes
                // color:red;cursor:pointer.
                const QString style = tag->GetValeur(QStringLiteral("style"));
                tag->SetValeur(QStringLiteral("style"), style.isEmpty()
                                                            ? QStringLiteral("cursor:pointer")
                                                            : style + QStringLiteral(";cursor:pointer"));
            }
        } else if (EstBalise(tag, QStringLiteral("OBJECT")) &&
                   tag->GetValeur(QStringLiteral("classid")).contains(ClassIdFlash, Qt::CaseInsensitive)) {
            QString id = tag->GetValeur(QStringLiteral("id"));
            if (id.isEmpty()) {
                id = QStringLiteral("MRLFLD_FLASH%1").arg(compteurFlash++);
                tag->SetValeur(QStringLiteral("id"), EntreGuillemets(id));
            }
            if (design) {
                // Added inside the block, behind i, so i still designates the OBJECT for the
                // insertions that follow.
                FixeParamObjet(Parser, i, QStringLiteral("flashVars"),
                               EntreGuillemets(QStringLiteral("fvModeModif=true&fvIdentifiant=%1").arg(id)));
                // Three insertions at the same index come out in reverse, giving SCRIPT, its text,
                // the closing SCRIPT and then the OBJECT.
                InsereBalise(Parser, i, QStringLiteral("</SCRIPT>"));
                InsereTexte(Parser, i,
                            QStringLiteral("function ModeleFlashToJS(command,args) { "
                                           "document.location=\"Click(FLASH=\"+command+\"|\"+args+\")\"; }"));
                InsereBalise(Parser, i, QStringLiteral("<SCRIPT>"));
                // Brings i back onto the OBJECT, now three places further, so that it is not
                // processed a second time.
                i += 3;
            }
        }
    }
}

// Each entry is name=value. The name is tried as an image name, then as a dvsname, then as a Flash
// object id; the first match wins and an entry that matches nothing is ignored.
void TLDVPageHTML::AppliqueFichiersEdites(const TStringList& List, T_TagParser& Parser, bool Deploying) const
{
    for (int e = 0; e < List.Count(); ++e) {
        const QString nom = List.Names(e);
        const QString valeur = List.ValueFromIndex(e);
        int i = ChercheTagParam(QStringLiteral("IMG"), QStringLiteral("name"), nom, Parser, 0, true);
        if (i >= 0) {
            TTag* image = Parser.GetTag(i);
            // A deployed page refers to the image by file name alone, while a page still being
            // worked on keeps the value as stored.
            image->SetValeur(QStringLiteral("src"), Deploying ? ExtractFileName(valeur) : valeur);
            // The old dimensions belong to the replaced picture; without them the browser shows
            // the new one at its own size.
            image->RemoveParamByName(QStringLiteral("height"));
            image->RemoveParamByName(QStringLiteral("width"));
            if (Deploying)
                RetireLienAutour(Parser, i);
            continue;
        }
        i = ChercheParamValeur(QStringLiteral("dvsname"), nom, Parser, 0, true);
        if (i >= 0) {
            if (Deploying)
                Parser.GetTag(i)->RemoveParamByName(QStringLiteral("onclick"));
            RemplaceContenuTag(Parser, i, valeur);
            continue;
        }
        // A Flash entry may name a variable after a bar: MRLFLD_FLASH1|photo gives the id
        // MRLFLD_FLASH1 and the variable photo. Without a bar the variable is texte1.
        const qsizetype barre = nom.indexOf(QLatin1Char('|'));
        const QString id = barre >= 0 ? nom.left(barre) : nom;
        const QString variable = barre >= 0 ? nom.mid(barre + 1) : QStringLiteral("texte1");
        i = ChercheTagParam(QStringLiteral("OBJECT"), QStringLiteral("id"), id, Parser, 0, true);
        if (i < 0)
            continue;
        QString texte = valeur;
        // The pair is replaced before the lone carriage return; in the other order each pair would
        // leave its line feed behind.
        texte.replace(QLatin1String("\r\n"), QLatin1String("/n"))
            .replace(QLatin1Char('\r'), QLatin1String("/n"));
        // A value that carries a drive is taken as a file path and reduced to its file name; other
        // values are passed on as text.
        const bool fichier = HasDrive(texte);
        int fin = -1;
        const int p = ParamObjet(Parser, i, QStringLiteral("flashVars"), fin);
        if (p >= 0) {
            TTag* param = Parser.GetTag(p);
            const QString ancien = param->GetValeur(QStringLiteral("value"));
            // The addition follows what the PARAM already holds: with x=1 present, variable photo
            // and file C:\img\a.png, the result is x=1&fvModifImage=photo:a.png.
            param->SetValeur(QStringLiteral("value"),
                             EntreGuillemets(fichier ? QStringLiteral("%1&fvModifImage=%2:%3")
                                                           .arg(ancien, variable, ExtractFileName(texte))
                                                     : QStringLiteral("%1&%2").arg(ancien, texte)));
        } else {
            FixeParamObjet(
                Parser, i, QStringLiteral("flashVars"),
                EntreGuillemets(
                    fichier ? QStringLiteral("fvModifImage=%1:%2").arg(variable, ExtractFileName(texte))
                            : texte));
        }
    }
    // What follows undoes the edit markers for deployment, including on items that no entry of the
    // list has touched.
    if (!Deploying)
        return;
    for (int i = 0; i < Parser.Count(); ++i) {
        TTag* tag = Parser.GetTag(i);
        if (EstBalise(tag, QStringLiteral("IMG")) &&
            tag->GetValeur(QStringLiteral("name")).contains(QLatin1String("MRLFLD_IMG"), Qt::CaseInsensitive))
            RetireLienAutour(Parser, i);
        else if (tag->TypeTag() == TTypeTag::ttTag &&
                 tag->GetValeur(QStringLiteral("dvsname"))
                     .contains(QLatin1String("MRLFLD_ELT"), Qt::CaseInsensitive))
            tag->RemoveParamByName(QStringLiteral("onclick"));
    }
}

// Does nothing when there is no customised style or the model cannot be read. Otherwise the
// model's style sheets are analysed, the customised rules applied, and the result saved in the
// output file's folder if EditAnalyseFrom returns true.
void TLDVPageHTML::AppliqueStylesPersonnalises(const QString& Model)
{
    TTagParserHTML parser;
    if (ModeleCSSCustomized.Count() == 0 || !parser.LoadFromFile(Model, true))
        return;
    TStringList feuilles;
    GetFeuillesStyleBalises(parser, feuilles);
    TRD_StylesInspector inspecteur;
    for (int i = 0; i < feuilles.Count(); ++i)
        inspecteur.AddAnalyse(feuilles[i]);
    if (inspecteur.EditAnalyseFrom(ModeleCSSCustomized)) {
        GenereFichier([&] { inspecteur.SaveToPath(ExtractFilePath(FichierHTML)); });
    }
}

// Runs a start or end page through the same marker and edit steps as the survey pages, then writes
// it beside the output file under the same name plus suffixe.
void TLDVPageHTML::GenerePageExtreme(const QString& modele, const TStringList& fichiersEdites,
                                     const QString& suffixe)
{
    TTagParserHTML parser;
    parser.LoadFromFile(modele, true);
    AjouteMarqueursEdition(parser);
    AppliqueFichiersEdites(fichiersEdites, parser, IsADeployer);
    TStringList ressources;
    LocaliseRessourcesHTML(parser, modele, &ressources, ExtractFilePath(modele));
    // Attached files are copied before the page is written, so a failed copy throws with its
    // reason and the page is not produced.
    if (QString raison;
        !CopieFichiersAttaches(ressources, ExtractFilePath(FichierHTML), false, true, &raison))
        throw EFichierNonGenere(TexteFichierNonGenere(raison));
    const int meta = ChercheTagParam(QStringLiteral("META"), QStringLiteral("http-equiv"),
                                     QStringLiteral("Content-Type"), parser, 0, true);
    if (meta >= 0)
        parser.GetTag(meta)->SetValeur(QStringLiteral("content"),
                                       QStringLiteral("text/html; charset=%1").arg(Charset));
    // Written in UTF-8 like every generated page: the template's own
    // encoding could disagree with the charset its META now declares.
    GenereFichier([&] { parser.SaveToFile(AjouteSuffixeNom(FichierHTML, suffixe), GetUTF8SansBOM()); });
}

// The page's own template, when it has items, takes precedence over the common file. False means
// that the common file could not be loaded.
bool TLDVPageHTML::ChargeModele(const TDVPageHTML& page, TTagParserHTML& parser) const
{
    parser.Clear();
    if (page.ParserHTMLDeLePage().Count() > 0) {
        parser.Assign(page.ParserHTMLDeLePage());
        // Callers take the template's folder from this name to resolve its resources.
        parser.SetFichier(page.ModeleHTMLDeLaPage);
        return true;
    }
    if (!parser.LoadFromFile(ModeleHTML, true))
        return false;
    // A model read in the ANSI code page while the pages declare UTF-8 is
    // read again as UTF-8 bytes.
    if (!parser.IsUTF8() && parser.TypeTexteLu() == 1 &&
        Charset.compare(QLatin1String("utf-8"), Qt::CaseInsensitive) == 0) {
        // Set before the second reading, which is the one that has to use it.
        parser.IsUTF8Decodage = true;
        parser.Relit();
    }
    return true;
}

// Applies the same test as the page writer, so both agree on the mode. It loads the template anew
// at each call.
bool TLDVPageHTML::IsModeModele(const TDVPageHTML& page) const
{
    TTagParserHTML parser;
    return ChargeModele(page, parser) && ChercheTexte(parser, QStringLiteral("[]"), 0, false) >= 0;
}

// Completes the head for a single page or, with documentEntier, for the whole document. Entries go
// in right after HEAD one by one, so the last one inserted stands first: a simulated whole
// document starts with the compatibility META, then MetaEntete, then any viewport and charset
// entries added here.
void TLDVPageHTML::PrepareTete(T_TagParser& parser, int N, bool documentEntier)
{
    Q_UNUSED(N);
    const int fin = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("/HEAD"), parser, 0, -1, true);
    // Styles and scripts go just before the end of the head, after whatever the template already
    // loads.
    if (fin >= 0) {
        TStringList lignes;
        lignes.AddStrings(FeuillesCSSInt());
        lignes.AddStrings(JavascriptsAndCSS);
        if (documentEntier && IsADeployer && UseGoogleAnalytics)
            lignes.Add(QStringLiteral("<script>%1</script>").arg(GoogleAnalyticsScript));
        if (lignes.Count() > 0)
            InsereTexte(parser, fin, LignesEnTexte(lignes));
    }
    const int tete = ChercheTypeNomTag(TTypeTag::ttTag, QStringLiteral("HEAD"), parser, 0, -1, true);
    const QString uaCompatible =
        QStringLiteral("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=Edge\" />");
    const bool simulation = IsADeployer && IsSimulation;
    if (tete >= 0 && !documentEntier) {
        if (!IsADeployer) {
            TStringList sansCache;
            GetMetaSansCache(sansCache);
            InsereTexte(parser, tete + 1, LignesEnTexte(sansCache));
        } else if (simulation) {
            InsereTexte(parser, tete + 1, uaCompatible);
        }
    }
    const QString contenu = QStringLiteral("text/html; charset=%1").arg(Charset);
    // Searched after the insertions above and used before the next one, because each of them
    // shifts the index. Later on, meta only tells whether the entry existed.
    const int meta = ChercheTagParam(QStringLiteral("META"), QStringLiteral("http-equiv"),
                                     QStringLiteral("Content-Type"), parser, 0, true);
    if (meta >= 0)
        parser.GetTag(meta)->SetValeur(QStringLiteral("Content"), contenu);
    // Without a HEAD there is nowhere to insert, but an existing charset entry has already been
    // corrected.
    if (tete < 0)
        return;
    if (meta < 0)
        InsereBalise(parser, tete + 1,
                     QStringLiteral("<META http-equiv=\"Content-Type\" Content=\"%1\">").arg(contenu));
    // A viewport entry already in the template is respected.
    if (documentEntier && ChercheTagParam(QStringLiteral("META"), QStringLiteral("name"),
                                          QStringLiteral("viewport"), parser, 0, true) < 0)
        InsereBalise(
            parser, tete + 1,
            QStringLiteral("<META name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">"));
    if (!MetaEntete.isEmpty())
        InsereTexte(parser, tete + 1, MetaEntete);
    if (documentEntier && simulation)
        InsereTexte(parser, tete + 1, uaCompatible);
}

// Gives the opening divs as one text, for the template cut, which works on strings rather than
// lines.
QString TLDVPageHTML::DivsDebutCorps(const TDVPageHTML& page) const
{
    TStringList lignes;
    AjouteDivsDebutCorps(page, lignes);
    return LignesEnTexte(lignes);
}

void TLDVPageHTML::AjouteDivsDebutCorps(const TDVPageHTML& page, TStringList& lignes) const
{
    if (UseAffichageConditionCalque())
        lignes.Add(
            QStringLiteral("<div class=\"zonecalque\" style=\"display:none\" id=\"zonepopup\"></div>"));
    // This call is the list-wide setting, while the field of the same name below belongs to the
    // page. The loading div and the hidden frame follow the first; the script call also needs the
    // second.
    if (!UseUploadZone())
        return;
    lignes.Add(QStringLiteral("<div id=\"loading\" class=\"cssLoading\" style=\"display:none\"> </div>"));
    if (page.UseUploadZone)
        lignes.Add(QStringLiteral("<script>CallPageLoading(\"loading\");</script>"));
    lignes.Add(QStringLiteral("<iframe id=\"upload_target\" name=\"upload_target\" src=\"#\" "
                              "style=\"width:0;height:0;border:0px solid #fff;\"></iframe>"));
}
