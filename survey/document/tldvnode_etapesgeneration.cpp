// The document-level steps around the elements' own page output: the
// automatic label layout, the temporary answer links, the missing default
// styles, the cut of one HTML file into pages, the start and close links of
// the welcome and end pages, and the deployment into a folder.
#include "survey/document/tldvnode.h"

#include "survey/document/icalquelie.h"
#include "survey/document/itableaulie.h"

#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/t_tagparser.h"
#include "base/tparsercss.h"
#include "base/ttag.h"
#include "base/ttagparserhtml.h"
#include "platform/fichiercompagnon.h"
#include "platform/tencoding.h"
#include "platform/tfont.h"
#include "platform/winpath.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/idimensionstextereglables.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/idimensionstexte.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tobjinfostructuredv.h"

#include <QFile>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// Label widths of the automatic layout, in pixels, and the text field width
// in characters.
constexpr int kLargeurLibelleMax = 250;
// Starting width for a group of several questions, so a group whose labels are all narrower still
// gets 100 pixels.
constexpr int kLargeurLibelleMin = 100;
constexpr int kLargeurChampTexte = 50;

// Exact, case-sensitive match on the class name, so a derived class reporting another name does
// not match; null gives false.
bool EstClasseEtape(const TObjetDV* e, const char* nom)
{
    return e && e->ClassName() == QLatin1String(nom);
}

bool EstReponseEtape(const TObjetDV* e)
{
    return EstClasseEtape(e, "TDVReponse");
}

// The screen measure: the label in the element's font.
int MesureLibelleEcran(const TObjetDV& e)
{
    const QFont police = e.Font ? e.Font->ToQFont() : QFont();
    return QFontMetrics(police).horizontalAdvance(e.Libelle());
}

} // namespace

// Reshapes a text field to about Largeur characters a line, keeping its capacity (characters times
// lines) as near as whole numbers allow. Returns false, changing nothing, when the element lacks
// either dimension interface, Largeur is not positive, or the capacity already fits on one line.
bool TLDVNode::AjusteTexteLargeur(TObjetDV& Texte, int Largeur)
{
    auto* dimensions = dynamic_cast<IDimensionsTexte*>(&Texte);
    auto* reglables = dynamic_cast<IDimensionsTexteReglables*>(&Texte);
    if (!dimensions || !reglables || Largeur <= 0)
        return false;
    const qint32 total = dimensions->NbCaracteres() * dimensions->NbLignes();
    if (total <= Largeur)
        return false;
    // With a width of 50, a field of 200 x 1 becomes 50 x 4. A capacity of 120 does not divide
    // evenly: the line count is rounded down to 2 and the characters become 60, so lines may be
    // wider than Largeur. The total exceeds Largeur here, so lignes is at least 1 and the division
    // below is defined.
    if (total % Largeur == 0) {
        reglables->SetNbCaracteres(Largeur);
        reglables->SetNbLignes(total / Largeur);
    } else {
        const qint32 lignes = total / Largeur;
        reglables->SetNbLignes(lignes);
        reglables->SetNbCaracteres(total / lignes);
    }
    return true;
}

// Works in two stages: the list is first split into runs of questions outside tables, then each
// run gets one common label width. Elements marked IsMisEnForme are not changed again, which makes
// repeated calls keep earlier settings.
void TLDVNode::MiseEnFormeAutomatique()
{
    if (!IsGenHTMLAutomatique())
        return;
    QList<QList<TObjetDV*>> groupes;
    bool dansTableau = false;
    bool nouveauGroupe = true;
    // The last entry is not visited; an empty list gives a bound of -1 and no pass at all.
    for (int i = 0; i < Count() - 1; ++i) {
        TObjetDV* e = GetObjetDV(i);
        if (!e)
            continue;
        if (EstClasseEtape(e, "TDVFinTableau") && dansTableau) {
            dansTableau = false;
            continue;
        }
        // A table breaks the run: questions inside it join no group, and the flag makes a question
        // directly after it start a new one.
        if (EstClasseEtape(e, "TDVDebTableau")) {
            dansTableau = true;
            nouveauGroupe = true;
            continue;
        }
        if (dansTableau) {
            nouveauGroupe = true;
            continue;
        }
        if (dynamic_cast<TObjetDVBase*>(e)) {
            // A choice question with a non-zero presentation is left out of the layout and also
            // separates the questions before it from those after it.
            const auto* quali = dynamic_cast<const IQuestionQuali*>(e);
            if (quali && quali->NumeroPresentation() != 0) {
                nouveauGroupe = true;
                continue;
            }
            if (nouveauGroupe || groupes.isEmpty())
                groupes.append(QList<TObjetDV*>());
            groupes.last().append(e);
            nouveauGroupe = false;
        } else if (!EstReponseEtape(e))
            nouveauGroupe = false;
    }

    // Without a measure nor a screen to measure on, widths are left alone.
    const TMesureLibelle mesure = MesureLibelle ? MesureLibelle
                                  : qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                      ? TMesureLibelle(MesureLibelleEcran)
                                      : TMesureLibelle();
    for (const QList<TObjetDV*>& groupe : groupes) {
        // A question alone has no neighbour to line up with, so its label width is left alone.
        // Only an oversized text field is reshaped, and it is marked only when that happened.
        if (groupe.size() == 1) {
            TObjetDV* q = groupe.first();
            if (dynamic_cast<IDimensionsTexte*>(q) && !q->IsMisEnForme() &&
                AjusteTexteLargeur(*q, kLargeurChampTexte)) {
                q->SetPosition(false);
                q->SetIsMisEnForme(true);
            }
            continue;
        }
        int largeur = kLargeurLibelleMin;
        for (int k = 0; k < groupe.size(); ++k) {
            TObjetDV* q = groupe[k];
            // Measured before the IsMisEnForme test below, so questions already laid out still
            // count towards the common width. Labels of 40 and 60 pixels give 100, 80 and 180 give
            // 180, and 80 and 300 give 250.
            if (mesure) {
                // A label of exactly the maximum takes the maximum too.
                const int w = mesure(*q);
                if (w >= kLargeurLibelleMax)
                    largeur = kLargeurLibelleMax;
                else if (w > largeur)
                    largeur = w;
            }
            if (q->IsMisEnForme())
                continue;
            // Each question but the last of its group loses its line breaks; the last keeps its
            // own spacing from what follows.
            if (k < groupe.size() - 1)
                q->SetNbSautDeLigne(0);
            if (dynamic_cast<const IQuestionQuali*>(q))
                q->SetPosition(true);
            else if (auto* texte = dynamic_cast<IDimensionsTexte*>(q)) {
                AjusteTexteLargeur(*q, kLargeurChampTexte);
                if (texte->NbLignes() > 1)
                    q->SetPosition(false);
            }
        }
        // Leaving before the mark is set means a later call that does have a measure can still set
        // the widths of this group.
        if (!mesure)
            continue;
        // A second pass is needed because the common width is known only once the whole group has
        // been measured.
        for (TObjetDV* q : groupe)
            if (!q->IsMisEnForme()) {
                q->SetTailleCase(largeur);
                // The width just set is in pixels, so it must not be read as a percentage.
                q->SetIsPcentCase(false);
                q->SetIsMisEnForme(true);
            }
    }
}

// ---- temporary links ----------------------------------------------------------------

void TLDVNode::AjouteLiaisonsTemporaires(QList<TObject*>& Liste)
{
    TListPageLiaison& liens = OptionDoc().ListPageLiaison();
    for (int i = 0; i < Count(); ++i)
        if (auto* tableau = dynamic_cast<ITableauLie*>(GetObjetDV(i)))
            tableau->GenereControleActivation(liens, Liste);
        else if (auto* calque = dynamic_cast<ICalqueLie*>(GetObjetDV(i)))
            calque->GenereControleActivation(liens, Liste);
    for (int i = 0; i < Count(); ++i) {
        TObjetDV* e = GetObjetDV(i);
        const auto* quali = dynamic_cast<const IQuestionQuali*>(e);
        if (!quali || quali->QuestionOuverteParDerniereReponse() <= 0)
            continue;
        // Questions placed in a table get no link from this loop.
        if (e->GetObjInfoStructure() && e->GetObjInfoStructure()->Tableau())
            continue;
        // Count() includes the trailing empty answer, so a question with 5 entries gives 4 here.
        const qint32 destination = quali->QuestionOuverteParDerniereReponse();
        // The trailing empty answer is no answer.
        const qint32 derniere = e->Count() - 1;
        // An existing link page is reused and not recorded, so it survives the removal. Only a
        // page created here is recorded, and before its links.
        TLLiaisonQuest* page = liens.GetItemPage(e->NoPage());
        if (!page) {
            page = liens.Add();
            page->Nopage = e->NoPage();
            Liste.append(page);
        }
        bool existe = false;
        for (int k = 0; k < page->Count() && !existe; ++k) {
            TLiaisonQuestItem* l = page->Items(k);
            existe = l->Liaison() == TTypeLiaison::tlAutoriser && l->IsQuestDest() &&
                     l->IndexSrce() == e->NoVulQuestion() && l->SrceRepInt == derniere &&
                     l->IndexDest() == destination;
        }
        // When the authorising link is already there, the whole question is skipped, including the
        // link for a required answer.
        if (existe)
            continue;
        auto ajoute = [&](TTypeLiaison type) {
            TLiaisonQuestItem* l = page->Add();
            l->SetObjDVSource(e);
            l->SetIndexSrce(e->NoVulQuestion());
            l->SrceRepInt = derniere;
            l->SetIsQuestDest(true);
            l->SetIndexDest(destination);
            l->SetNoPage(e->NoPage());
            l->SetLiaison(type);
            Liste.append(l);
        };
        ajoute(TTypeLiaison::tlAutoriser);
        if (const auto* base = dynamic_cast<const TObjetDVBase*>(e); base && base->IsObligatoire())
            ajoute(TTypeLiaison::tlObligatoire);
    }
}

// Undoes AjouteLiaisonsTemporaires by looking up each recorded pointer among the pages and their
// links. The walk goes backwards, so links added to a new page are removed before the page itself.
void TLDVNode::RetireLiaisonsTemporaires(QList<TObject*>& Liste)
{
    TListPageLiaison& liens = OptionDoc().ListPageLiaison();
    // Recorded objects are only compared, never followed: one that is gone
    // already is simply not found.
    for (int r = Liste.size() - 1; r >= 0; --r) {
        TObject* objet = Liste[r];
        bool trouve = false;
        for (int p = 0; p < liens.Count() && !trouve; ++p) {
            TLLiaisonQuest* page = liens.Items(p);
            if (static_cast<TObject*>(page) == objet) {
                liens.Delete(p);
                trouve = true;
                break;
            }
            for (int k = 0; k < page->Count(); ++k)
                if (static_cast<TObject*>(page->Items(k)) == objet) {
                    // The loop is left right after the deletion, since the indexes behind k have
                    // changed; trouve then ends the page loop too.
                    page->Delete(k);
                    trouve = true;
                    break;
                }
        }
    }
    // Emptied so that a second call with the same list removes nothing more.
    Liste.clear();
}

// ---- default styles -----------------------------------------------------------------

namespace {

// The rules inside the STYLE elements of an HTML text.
QString ReglesDesStyles(const QString& html)
{
    // The lazy capture stops at the first closing tag, so two STYLE elements stay separate
    // matches, and the dot also spans line breaks.
    static const QRegularExpression style(QStringLiteral("<style[^>]*>(.*?)</style>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    QString regles;
    for (auto it = style.globalMatch(html); it.hasNext();)
        regles += it.next().captured(1) + u'\n';
    return regles;
}

// The designer's page model: the operator's own, read through its links,
// never waited on.
QString LitTexteFichierEtape(const QString& fichier)
{
    // A file that cannot be read gives an empty text, hence no rules, and generation goes on.
    QByteArray octets;
    return LitFichierFacultatif(fichier, octets) ? TStringList::DecodeText(octets) : QString();
}

} // namespace

// Adds to Liste the default rules whose header appears neither in the page's internal sheets nor
// in the HTML model. Only headers are compared: a rule already present wins even when its
// declarations differ from the default.
void TLDVNode::GenStylesCSSManquants(TLDVPageHTML& PageHTML, TStringList& Liste)
{
    TParserCSS presentes;
    presentes.Duplicate = false;
    presentes.Parse(ReglesDesStyles(PageHTML.FeuillesCSSInt().Text()));
    const QString modele = OptionDoc().FichierModeleHTML();
    if (!modele.isEmpty())
        presentes.Parse(ReglesDesStyles(LitTexteFichierEtape(modele)));

    // The default styles go to a scratch list rather than to Liste, because they must be filtered
    // first.
    TStringList defaut;
    TContexteEmetteur c{*this, PageHTML, defaut};
    AppelleEmetteurPage(QStringLiteral("GenStyleCSSDefaut"), c);
    TParserCSS manquantes;
    // The emitted text may be bare rules or rules inside STYLE elements; without any STYLE content
    // the whole text is parsed.
    manquantes.Parse(ReglesDesStyles(defaut.Text()).isEmpty() ? defaut.Text()
                                                              : ReglesDesStyles(defaut.Text()));
    // Backwards, so a deletion does not shift the entries still to be checked.
    for (int i = manquantes.Count() - 1; i >= 0; --i)
        if (presentes.IndexOfEnteteCSS(manquantes.GetObjCSS(i)->EnteteStyleCSS()) >= 0)
            manquantes.Delete(i);
    if (manquantes.Count() > 0)
        Liste.Add(manquantes.TextHTML());
    if (OptionDoc().ModDravenhol == TTypeModUtilisation::tmuApercuEdition) {
        TContexteEmetteur poignees{*this, PageHTML, Liste};
        AppelleEmetteurPage(QStringLiteral("GenCSSPoignees"), poignees);
    }
}

// ---- cutting the page file -------------------------------------------------------------

namespace {

void EcritUtf8SansBomEtape(const QString& fichier, const QString& texte)
{
    EcritFichierGenere(ResolvePathForWrite(fichier), texte.toUtf8());
}

// A closing tag is matched by its name with the slash, as in "/BODY". A null tag or an entry that
// is not a tag gives false.
bool EstBaliseEtape(const TTag* t, const char* nom)
{
    return t && t->TypeTag() == TTypeTag::ttTag &&
           t->Name().compare(QLatin1String(nom), Qt::CaseInsensitive) == 0;
}

} // namespace

// Cuts the generated file into numbered files, _1, _2 and so on, each made of the same head and
// tail around its own slice. The original file is only read.
void TLDVNode::DecoupePagesHTML()
{
    const QString fichier = GetFichierHTML();
    if (!FileExists(fichier))
        return;
    const int nbPages = GetPageCount();
    if (nbPages == 1) {
        if (OptionDoc().ModDravenhol != TTypeModUtilisation::tmuDeploiement)
            CopieFichierGenere(ResolveExistingPath(fichier),
                               ResolvePathForWrite(AjouteSuffixeNom(fichier, QStringLiteral("_1"))));
        return;
    }
    if (nbPages < 1)
        return;
    TTagParserHTML parser;
    parser.LoadFromFile(fichier, true);
    int body = -1;
    int form = -1;
    int finBody = -1;
    for (int k = 0; k < parser.Count(); ++k) {
        const TTag* t = parser.GetTag(k);
        if (body < 0 && EstBaliseEtape(t, "BODY"))
            body = k;
        else if (form < 0 && EstBaliseEtape(t, "FORM"))
            form = k;
        else if (finBody < 0 && EstBaliseEtape(t, "/BODY"))
            finBody = k;
    }
    // The shared head ends at the first FORM when it follows BODY, so that each page opens the
    // form; otherwise it ends at BODY.
    const int n = form >= 0 && (body < 0 || form > body) ? form : body;
    if (n < 0 || finBody < 0)
        return;
    // The head includes entry n and the tail starts at the closing BODY, so the slices cover n + 1
    // to finBody - 1.
    const QString tete = parser.GetTextCut(0, n);
    const QString queue = parser.GetTextCut(finBody, parser.Count() - 1);
    int debut = n + 1;
    int page = 0;
    // Writes the slice up to and including dernier, then moves the start past it. With n = 10 and
    // a cut at 40, page 1 holds entries 11 to 40 and page 2 starts at 41.
    auto ecritPage = [&](int dernier) {
        ++page;
        EcritUtf8SansBomEtape(AjouteSuffixeNom(fichier, QStringLiteral("_%1").arg(page)),
                              tete + parser.GetTextCut(debut, dernier) + queue);
        debut = dernier + 1;
    };
    for (int k = n; k < finBody; ++k) {
        const TTag* t = parser.GetTag(k);
        if (!EstBaliseEtape(t, "INPUT") ||
            t->GetValeur(QStringLiteral("NAME")).compare(QLatin1String("NUMPAGE"), Qt::CaseInsensitive) != 0)
            continue;
        // A page ends at an HR found within the five entries after its NUMPAGE field. Without one
        // nothing is cut there, and the content runs on into the next slice.
        for (int h = k + 1; h <= k + 5 && h < finBody; ++h)
            if (EstBaliseEtape(parser.GetTag(h), "HR")) {
                ecritPage(h);
                k = h;
                break;
            }
    }
    // What remains after the last cut becomes the final page. If no cut was made, no page file is
    // written.
    if (page > 0 && debut < finBody)
        ecritPage(finBody - 1);
}

// ---- start and close links ------------------------------------------------------------

namespace {

// The pages are saved in UTF-8 without a byte-order mark: one that reads as
// UTF-8 is loaded as such.
bool ChargePageEtape(T_TagParser& parser, const QString& fichier)
{
    if (!parser.LoadFromFile(fichier, true))
        return false;
    QStringDecoder decodeur(QStringDecoder::Utf8);
    // The decoded text is discarded; only the error flag matters. Bytes that are not valid UTF-8
    // keep the reading made by the first load.
    decodeur.decode(parser.OctetsLus());
    if (!decodeur.hasError())
        parser.Relit(TEncoding::UTF8());
    return true;
}

// Wraps the first IMG whose "dvs" attribute holds the marker in an "a" tag;
// false when there is none, or when it is wrapped already: every generation
// runs this again on the same page, and links must not pile up.
bool EntoureImageMarquee(T_TagParser& parser, const char* marqueur, const QString& ouverture)
{
    for (int k = 0; k < parser.Count(); ++k) {
        TTag* t = parser.GetTag(k);
        if (t->TypeTag() != TTypeTag::ttTag ||
            !t->GetValeur(QStringLiteral("dvs")).contains(QLatin1String(marqueur)))
            continue;
        // The first tag carrying the marker decides: if it is not an IMG, or directly follows an
        // "a" tag, the search ends instead of trying later ones.
        if (!EstBaliseEtape(t, "IMG") || (k > 0 && EstBaliseEtape(parser.GetTag(k - 1), "a")))
            return false;
        t->SetValeur(QStringLiteral("border"), QStringLiteral("\"0\""));
        // Covers an image that still has no border attribute after the call above.
        if (t->IndexOfName(QStringLiteral("border")) < 0)
            t->AjouteParam(QStringLiteral("border=\"0\""));
        auto a = std::make_unique<TTag>();
        a->SetTag(ouverture);
        auto fin = std::make_unique<TTag>();
        fin->SetTag(QStringLiteral("</a>"));
        // The closing tag goes in first so that k still designates the image. For an image at 7,
        // it lands at 8; inserting the opening tag at 7 then gives 7, 8, 9 for opening, image and
        // closing.
        parser.Insert(k + 1, std::move(fin));
        parser.Insert(k, std::move(a));
        return true;
    }
    return false;
}

} // namespace

void TLDVNode::GenLienFirstPage(const QString& aFichier)
{
    TTagParserHTML parser;
    if (aFichier.isEmpty() || !ChargePageEtape(parser, aFichier))
        return;
    // A page that already calls the DLL from any href or onclick has its own way to start, so no
    // link is added, whatever image is marked.
    for (int k = 0; k < parser.Count(); ++k) {
        const TTag* t = parser.GetTag(k);
        if (t->TypeTag() == TTypeTag::ttTag &&
            (t->GetValeur(QStringLiteral("href"))
                 .contains(QLatin1String("vultar.dll"), Qt::CaseInsensitive) ||
             t->GetValeur(QStringLiteral("onclick"))
                 .contains(QLatin1String("vultar.dll"), Qt::CaseInsensitive)))
            return;
    }
    // The file is rewritten only when a link was really added.
    if (EntoureImageMarquee(parser, "[START]", QStringLiteral("<a href=\"vultar.dll?NEXT=SURVEY\">")))
        EcritUtf8SansBomEtape(aFichier, parser.Text());
}

// Unlike the first page, no existing close link is searched for; only the test for an image
// already wrapped prevents a second one.
void TLDVNode::GenLienLastPage(const QString& aFichier)
{
    TTagParserHTML parser;
    if (aFichier.isEmpty() || !ChargePageEtape(parser, aFichier))
        return;
    if (EntoureImageMarquee(parser, "[CLOSE]",
                            QStringLiteral("<a href=\"javascript:void(0)\" onclick=\"window.close()\">")))
        EcritUtf8SansBomEtape(aFichier, parser.Text());
}

// ---- deployment ---------------------------------------------------------------------------

void TLDVNode::DeployTo(const QString& aPath)
{
    TOptionDoc& options = OptionDoc();
    // The options are the document's: whatever happens, its usage mode,
    // languages and translation switch are as they were.
    struct TRestaure
    {
        TLDVNode& Document;
        TTypeModUtilisation Mode;
        bool Traduire;
        QString Langue;
        // Runs on every exit, including an exception from the generation or the final throw. The
        // saved values are taken before the mode changes below.
        ~TRestaure()
        {
            Document.OptionDoc().ModDravenhol = Mode;
            Document.SetTraduire(Traduire);
            Document.FLangueActive = Langue;
        }
    } restaure{*this, options.ModDravenhol, Traduire(), LangueActive()};
    options.ModDravenhol = TTypeModUtilisation::tmuDeploiement;

    GenereHTML2(-2, nullptr, aPath, QString(), TDV_GeneratorClass());
    // Files are gathered once as the document stands, then once per language with translation on,
    // keeping each name once. If the first pass gives a.png and a language gives a.png and b.png,
    // only b.png is added.
    TStringList fichiers;
    AttachedFiles(fichiers, false);
    if (Langues().Count() > 0) {
        SetTraduire(true);
        for (int i = 0; i < Langues().Count(); ++i) {
            SetLangueActive(Langues().GetLangueExt(i));
            TStringList langue;
            AttachedFiles(langue, false);
            for (int k = 0; k < langue.Count(); ++k)
                if (fichiers.IndexOf(langue[k]) < 0)
                    fichiers.Add(langue[k]);
        }
    }
    // A failed copy is reported as an exception carrying its reason; pages already generated are
    // not removed here.
    if (QString raison; !CopieFichiersAttaches(fichiers, aPath, false, true, &raison))
        throw EFichierNonGenere(TexteFichierNonGenere(raison));
}
