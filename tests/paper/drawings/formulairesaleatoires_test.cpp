// Paper forms drawn at random from a seed, laid out recto and recto-verso,
// printed at 600 dots per inch and measured on the printed page: every box
// in the cell the grid sheet draws for it, nothing inked inside a cell, no
// ink of one part over another's, room to write every open text, and a form
// whose drawings leave the printable area refused by the reader files and by
// printing alike; and the marks the reader reads besides the boxes (the
// page's number, the respondent's number of a personalised form, the clock
// marks), each whole in its cell or its track's row and spelling the right
// numbers, on front and back pages.
//
// What is drawn: closed questions (2 to 12 answers of short or long labels,
// 1 to 4 columns, across or down, title left or above), open texts of every
// presentation and length, numeric grids of every style, dates of every
// style and year range, times, tables of 2 to 5 columns and 2 to 30 rows,
// pictures; boxes drawn or pictured; no respondent or one of 1 to 65535;
// each form laid out on front pages only and front and back.
//
// The pages print through the program's own page printing into a canvas over
// a 600 dpi image rather than a PDF rasterised by poppler: the drawings paint
// through the same calls, and a form prints in milliseconds instead of
// seconds. One form in four also prints through the program's printer into
// a PDF that pdftoppm renders (the last track's row and the clock bands
// only), and its marks are measured again there. SAISIE_GRAINE and
// SAISIE_TOURS replay a seed or sweep more forms.
#include "dessinsessai.h"
#include "entry/screens/tmarlprinter.h"
#include "entry/screens/travailimpressionmarl.h"
#include "paper/drawings/tomr_gqtexte.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/drawings/tomr_gtableauentetes.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrdate.h"
#include "paper/drawings/tpropappliomrheure.h"
#include "paper/drawings/tpropappliomrquanti.h"
#include "paper/drawings/tpropappliomrtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/tconfigimprimante.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpanelptbx.h"
#include "paper/layout/tpropappliomrdebtableau.h"
#include "paper/layout/travailimpression.h"
#include "platform/exception.h"
#include "platform/tdatetime.h"
#include "support/outilsexternes.h"
#include "support/tirage.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvimage.h"
#include "survey/model/registersurveymodel.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <algorithm>
#include <map>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <random>
#include <sstream>

namespace {

constexpr qint32 kDpi = 600;

// ---- the forms ---------------------------------------------------------------------

enum class Genre { Quali, Texte, Quanti, Date, Heure, Tableau, Image };
constexpr int kNbGenres = 7;

struct Article
{
    Genre genre = Genre::Quali;
    QString titre;
    QStringList reponses; // closed answers, or a table's column headers
    QStringList lignes;   // a table's rows
    qint32 position = -1; // where the title stands (TOMR_PositionLibelle), -1: the set's own
    qint32 colonnes = 1;  // closed: answers in 1 to 4 columns
    bool travers = false; // closed: answers across the page instead
    qint32 nbCaracteres = 0;
    qint32 presentation = 3; // open text (TQuestTexteStyle)
    bool alphaNum = false;   // letter grid of letters and digits
    qint32 style = 0;        // numeric, date or time grid style
    qint32 max = 99;
    qint32 annees = 11; // date range, in years
    qint32 largeurImage = 0, hauteurImage = 0;
};

struct Formulaire
{
    quint32 graine = 0;
    bool cochesImages = false;
    // A picture file for the picture boxes; without one they print as
    // plain outlines.
    bool imagesReelles = false;
    QList<Article> articles;
    // The respondent a personalised form is printed for, 0 for none: its
    // number is printed as marks in the last track, beside the page's.
    qint32 numIndiv = 0;
};

const char* NomGenre(Genre g)
{
    switch (g) {
    case Genre::Quali:
        return "fermée";
    case Genre::Texte:
        return "texte";
    case Genre::Quanti:
        return "numérique";
    case Genre::Date:
        return "date";
    case Genre::Heure:
        return "heure";
    case Genre::Tableau:
        return "tableau";
    case Genre::Image:
        return "image";
    }
    return "?";
}

std::string Decrit(const Formulaire& F)
{
    std::ostringstream o;
    o << "graine " << F.graine
      << (F.cochesImages ? (F.imagesReelles ? ", cases en images (fichier)" : ", cases en images") : "")
      << "\n";
    for (int i = 0; i < F.articles.size(); ++i) {
        const Article& a = F.articles.at(i);
        o << "  " << i + 1 << ". " << NomGenre(a.genre) << " \"" << a.titre.toStdString() << "\"";
        if (a.position >= 0 && a.genre != Genre::Tableau && a.genre != Genre::Image)
            o << (a.position == qint32(TOMR_PositionLibelle::plGauche) ? " titre à gauche"
                                                                       : " titre en haut");
        if (a.genre == Genre::Quali)
            o << (a.travers ? " en travers" : " colonnes ") << (a.travers ? "" : std::to_string(a.colonnes));
        if (a.genre == Genre::Texte)
            o << " " << a.nbCaracteres << " car. présentation " << a.presentation
              << (a.alphaNum ? " lettres et chiffres" : "");
        if (a.genre == Genre::Quanti)
            o << " max " << a.max << " style " << a.style;
        if (a.genre == Genre::Date)
            o << " style " << a.style << " " << a.annees << " an(s)";
        if (a.genre == Genre::Heure)
            o << " style " << a.style;
        if (a.genre == Genre::Image)
            o << " " << a.largeurImage << "x" << a.hauteurImage;
        for (const QString& r : a.reponses)
            o << " [" << r.toStdString() << "]";
        for (const QString& l : a.lignes)
            o << " {" << l.toStdString() << "}";
        o << "\n";
    }
    return o.str();
}

class Tirage
{
public:
    explicit Tirage(quint32 Graine) : FR(Graine) {}
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(FR); }
    bool Pile(int Pourcent) { return Entre(1, 100) <= Pourcent; }

    // Words with accents, of the lengths titles and labels are made of.
    QString Texte(int Min, int Max)
    {
        static const QStringList mots = {QStringLiteral("Crème"),        QStringLiteral("hôpital"),
                                         QStringLiteral("Août"),         QStringLiteral("où"),
                                         QStringLiteral("été"),          QStringLiteral("déménagement"),
                                         QStringLiteral("bien-être"),    QStringLiteral("éducation"),
                                         QStringLiteral("ménage"),       QStringLiteral("forêt"),
                                         QStringLiteral("âgé"),          QStringLiteral("garçon"),
                                         QStringLiteral("Noël"),         QStringLiteral("naïf"),
                                         QStringLiteral("cœur"),         QStringLiteral("à"),
                                         QStringLiteral("déjà"),         QStringLiteral("très"),
                                         QStringLiteral("qualité"),      QStringLiteral("satisfaction"),
                                         QStringLiteral("jamais"),       QStringLiteral("souvent"),
                                         QStringLiteral("quotidienne"),  QStringLiteral("Êtes-vous"),
                                         QStringLiteral("généralement"), QStringLiteral("logement"),
                                         QStringLiteral("l'année"),      QStringLiteral("dernière"),
                                         QStringLiteral("WWWWWWW"),      QStringLiteral("électricité")};
        const int cible = Entre(Min, Max);
        QString t;
        while (t.size() < cible) {
            if (!t.isEmpty())
                t += QLatin1Char(' ');
            t += mots.at(Entre(0, int(mots.size()) - 1));
        }
        return t.left(qMax(Min, cible)).trimmed();
    }

    // A title: short, long, or long enough to fill a printed line.
    QString Titre()
    {
        const int k = Entre(0, 2);
        return k == 0 ? Texte(3, 40) : k == 1 ? Texte(40, 140) : Texte(90, 120);
    }

private:
    std::mt19937 FR;
};

// Every presentation the paper-form settings offer, not only the one the
// conversion of a survey gives: titles on top and on the left; closed
// answers in 1 to 4 columns or across; open texts as letter grids (letters,
// or letters and digits), combs, rectangles and dotted lines; numbers in
// every grid style, combs and slices included; dates in every style with
// ranges of 1 to 200 years; times in every style; tables of up to 30 rows;
// pictures; long and accented labels.
Formulaire TireFormulaire(quint32 Graine)
{
    Tirage t(Graine);
    Formulaire f;
    f.graine = Graine;
    f.cochesImages = t.Pile(20);
    f.imagesReelles = f.cochesImages && t.Pile(50);
    const int n = t.Entre(6, 11);
    for (int i = 0; i < n; ++i) {
        Article a;
        a.genre = Genre(t.Entre(0, kNbGenres - 1));
        a.titre = t.Titre();
        a.position = qint32(t.Pile(50) ? TOMR_PositionLibelle::plGauche : TOMR_PositionLibelle::plHaut);
        switch (a.genre) {
        case Genre::Quali:
            for (int r = t.Entre(2, 12); r > 0; --r)
                a.reponses << t.Texte(1, t.Pile(30) ? 140 : 30);
            a.colonnes = t.Entre(1, 4);
            a.travers = t.Pile(20);
            break;
        case Genre::Texte:
            a.presentation = t.Entre(0, 3);
            // A letter grid has a row of boxes per character.
            a.nbCaracteres = a.presentation == 0 ? t.Entre(2, 12) : t.Entre(10, 200);
            a.alphaNum = t.Pile(50);
            break;
        case Genre::Quanti:
            a.max = t.Entre(1, 4) == 1 ? t.Entre(5, 9) : t.Entre(10, 99999);
            a.style = t.Entre(0, int(TOMR_StyleQuanti::sRectangleSepare));
            break;
        case Genre::Date: {
            a.style = t.Entre(0, int(TQuestDateStyle::qdsHorizCompact));
            const int k = t.Entre(0, 2);
            a.annees = k == 0 ? t.Entre(1, 10) : k == 1 ? t.Entre(11, 61) : t.Entre(62, 200);
            break;
        }
        case Genre::Heure:
            a.style = t.Entre(0, int(TQuestHeureStyle::qhsHorizontal));
            break;
        case Genre::Tableau:
            for (int c = t.Entre(2, 5); c > 0; --c)
                a.reponses << t.Texte(2, t.Pile(50) ? 40 : 10);
            for (int l = t.Pile(25) ? t.Entre(10, 30) : t.Entre(2, 9); l > 0; --l)
                a.lignes << t.Texte(2, 60);
            break;
        case Genre::Image:
            a.largeurImage = t.Entre(20, 400);
            a.hauteurImage = t.Entre(20, 300);
            break;
        }
        f.articles << a;
    }
    // The reader reads 16 bits, boxes 34 to 19.
    if (t.Pile(70))
        f.numIndiv = t.Entre(1, t.Pile(50) ? 63 : 65535);
    return f;
}

// The document's items drawn from the form, in order; the elements that
// must each have their drawing on a page.
QList<const TObjetDV*> RemplitDocument(const Formulaire& F, TLDVNode& Document, const QString& Dossier)
{
    QList<const TObjetDV*> articles;
    const auto ajoute = [&](auto e) {
        articles << e.get();
        Document.AddObjetDV(std::move(e));
    };
    for (const Article& a : F.articles) {
        const bool placeTitre = a.position >= 0;
        const auto position = TOMR_PositionLibelle(qMax(0, a.position));
        switch (a.genre) {
        case Genre::Quali: {
            auto e = QualiEssai(&Document, a.titre, a.reponses);
            if (TPropAppliOMRQuali* jeu = JeuQuali(*e)) {
                jeu->SetNombreDeColonnes(a.colonnes);
                jeu->Horizontal = a.travers;
                if (placeTitre)
                    jeu->SetPositionLibelle(position);
            }
            ajoute(std::move(e));
            break;
        }
        case Genre::Texte: {
            auto e = CreateObjetDV<TDVTexte>(&Document);
            e->SetLibelle(a.titre);
            e->SetNbCaracteres(a.nbCaracteres);
            if (auto* jeu = dynamic_cast<TPropAppliOMRTexte*>(e->PropAppliOMR())) {
                jeu->Presentation = a.presentation;
                jeu->AlphaNum = a.alphaNum;
                if (placeTitre)
                    jeu->PositionLibelle = position;
            }
            ajoute(std::move(e));
            break;
        }
        case Genre::Quanti: {
            auto e = CreateObjetDV<TDVQuanti>(&Document);
            e->SetLibelle(a.titre);
            e->SetMin(0);
            e->SetMax(a.max);
            if (auto* jeu = dynamic_cast<TPropAppliOMRQuanti*>(e->PropAppliOMR())) {
                jeu->Style = TOMR_StyleQuanti(a.style);
                jeu->PasTranche = qMax(1, a.max / 6);
                if (placeTitre)
                    jeu->SetPositionLibelle(position);
            }
            ajoute(std::move(e));
            break;
        }
        case Genre::Date: {
            auto e = CreateObjetDV<TDVDate>(&Document);
            e->SetLibelle(a.titre);
            e->SetDateDeb(DateToDouble(QDate(1950, 1, 1)));
            e->SetDateFin(DateToDouble(QDate(1950 + a.annees - 1, 6, 30)));
            if (auto* jeu = dynamic_cast<TPropAppliOMRDate*>(e->PropAppliOMR())) {
                jeu->DateStyle = TQuestDateStyle(a.style);
                if (placeTitre)
                    jeu->SetPositionLibelle(position);
            }
            ajoute(std::move(e));
            break;
        }
        case Genre::Heure: {
            auto e = CreateObjetDV<TDVHeure>(&Document);
            e->SetLibelle(a.titre);
            e->SetHeureDeb(8.0 / 24);
            e->SetHeureFin(18.5 / 24);
            if (auto* jeu = dynamic_cast<TPropAppliOMRHeure*>(e->PropAppliOMR())) {
                jeu->Style = TQuestHeureStyle(a.style);
                if (placeTitre)
                    jeu->SetPositionLibelle(position);
            }
            ajoute(std::move(e));
            break;
        }
        case Genre::Tableau: {
            auto debut = CreateObjetDV<TDVDebTableau>(&Document);
            debut->SetTitreTab(a.titre);
            ajoute(std::move(debut));
            for (const QString& l : a.lignes)
                Document.AddObjetDV(QualiEssai(&Document, l, a.reponses));
            Document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&Document));
            break;
        }
        case Genre::Image: {
            const QString fichier =
                QStringLiteral("%1/photo%2x%3.bmp").arg(Dossier).arg(a.largeurImage).arg(a.hauteurImage);
            if (!QFileInfo::exists(fichier)) {
                QImage photo(a.largeurImage, a.hauteurImage, QImage::Format_RGB32);
                photo.fill(qRgb(90, 120, 150));
                photo.save(fichier, "BMP");
            }
            auto e = CreateObjetDV<TDVImage>(&Document);
            e->SetFichier(fichier);
            ajoute(std::move(e));
            break;
        }
        }
    }
    // The closing empty item.
    Document.AddObjetDV(CreateObjetDV<TDVReponse>(&Document));
    return articles;
}

// ---- printing into an image ----------------------------------------------------------

QImage PageBlanche(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dpm = qRound(kDpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    return image;
}

// A print job whose pages are 600 dpi images, one page at a time; the
// canvas is the printer's. The printer's own left offset is taken back so
// that the image is the sheet.
class TravailImage : public TTravailImpression
{
public:
    TravailImage(QImage& Page, int DecalImprimante) : page(Page), FDecal(DecalImprimante)
    {
        FPrecedent = TravailImpression();
        SetTravailImpression(this);
    }
    ~TravailImage() override
    {
        Ferme();
        SetTravailImpression(FPrecedent);
    }
    TCanvas& Canvas() override { return *FCanvas; }
    qint32 NumeroPage() const override { return FNumero; }
    bool Paysage() const override { return false; }
    QString NomImprimante() const override { return QStringLiteral("Image"); }
    void NouvellePage() override
    {
        Ferme();
        page.fill(Qt::white);
        ++FNumero;
        FPainter = std::make_unique<QPainter>(&page);
        FPainter->translate(-FDecal, 0);
        FCanvas = std::make_unique<TCanvas>(*FPainter, true);
    }
    void Commence() override {}
    void Termine() override {}
    void Ferme()
    {
        FCanvas.reset();
        FPainter.reset();
    }

    QImage& page;

private:
    int FDecal;
    qint32 FNumero = 0;
    TTravailImpression* FPrecedent = nullptr;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TCanvas> FCanvas;
};

// Dark enough to be read as ink; written out because the test build is
// not optimised and this runs for every dot of every part.
#define SAISIE_ENCRE(c) ((((c) >> 16 & 0xFF) * 11 + ((c) >> 8 & 0xFF) * 16 + ((c)&0xFF) * 5) < 128 * 32)

inline bool Encre(QRgb c)
{
    return SAISIE_ENCRE(c);
}

// ---- the parts of a page and their ink ------------------------------------------

// Parts of two items closer than this, in dots (0.25 mm), touch.
constexpr int kEcart = 6;

// A w × h mask of dots, 1 where inked.
struct Masque
{
    int w = 0, h = 0;
    std::vector<quint8> m;
    Masque() = default;
    Masque(int W, int H) : w(W), h(H), m(size_t(W) * size_t(H), 0) {}
    quint8* Ligne(int y) { return m.data() + size_t(y) * size_t(w); }
    const quint8* Ligne(int y) const { return m.data() + size_t(y) * size_t(w); }
};

// Grown by E dots all round: (w + 2E) × (h + 2E).
Masque Dilate(const Masque& S, int E)
{
    Masque l(S.w + 2 * E, S.h);
    for (int y = 0; y < S.h; ++y) {
        const quint8* s = S.Ligne(y);
        quint8* d = l.Ligne(y);
        for (int x = 0; x < S.w; ++x)
            if (s[x])
                memset(d + x, 1, size_t(2 * E + 1));
    }
    Masque r(S.w + 2 * E, S.h + 2 * E);
    for (int y = 0; y < S.h; ++y) {
        const quint8* s = l.Ligne(y);
        for (int k = 0; k <= 2 * E; ++k) {
            quint8* d = r.Ligne(y + k);
            for (int x = 0; x < l.w; ++x)
                d[x] |= s[x];
        }
    }
    return r;
}

// The ink one part of a drawing leaves, in page dots (no printer offset).
struct Partie
{
    const TCustomOMR* dessin = nullptr;
    const TCustomOMR* article = nullptr; // the page's drawing it belongs to
    bool propre = false;                 // the item's own ink, beside its leaves'
    bool auBord = false;                 // ink on the edge of where it was looked for: cut
    QRect boite;                         // the ink's bounds
    Masque encre;                        // over boite
    // Over boite grown by kEcart; made when first asked for.
    const Masque& Voisinage() const
    {
        if (FVoisinage.w == 0)
            FVoisinage = Dilate(encre, kEcart);
        return FVoisinage;
    }

private:
    mutable Masque FVoisinage;
};

QString NomDessin(const TCustomOMR* d)
{
    QString t = d->TheText();
    if (t.size() > 30)
        t = t.left(30) + QStringLiteral("…");
    return d->ClassName() + QStringLiteral(" \"") + t + QStringLiteral("\"");
}

// A sheet the parts are painted on one at a time, each within its zone,
// which is made white again afterwards.
class Atelier
{
public:
    explicit Atelier(QImage& Feuille) : FImage(Feuille) {}
    QRect Feuille() const { return FImage.rect(); }

    Masque Peint(const QRect& Zone, TCustomOMR* d)
    {
        {
            QPainter painter(&FImage);
            painter.setClipRect(Zone);
            TCanvas canvas(painter, true);
            TMarlCanvas cv(&canvas);
            d->Paint(kDpi, cv, 0, 0);
        }
        Masque m(Zone.width(), Zone.height());
        for (int y = 0; y < m.h; ++y) {
            auto* l = reinterpret_cast<QRgb*>(FImage.scanLine(Zone.top() + y)) + Zone.left();
            quint8* d = m.Ligne(y);
            for (int x = 0; x < m.w; ++x) {
                const QRgb c = l[x];
                d[x] = SAISIE_ENCRE(c);
            }
            memset(l, 0xFF, size_t(m.w) * sizeof(QRgb));
        }
        return m;
    }

private:
    QImage& FImage;
};

void AjoutePartie(QList<Partie>& Parties, const TCustomOMR* d, const TCustomOMR* Article, bool Propre,
                  const QRect& Zone, const Masque& M)
{
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    for (int y = 0; y < M.h; ++y) {
        const quint8* l = M.Ligne(y);
        for (int x = 0; x < M.w; ++x)
            if (l[x]) {
                x0 = qMin(x0, x);
                x1 = qMax(x1, x);
                y0 = qMin(y0, y);
                y1 = qMax(y1, y);
            }
    }
    if (x1 < 0)
        return;
    Partie p;
    p.auBord = x0 == 0 || y0 == 0 || x1 == M.w - 1 || y1 == M.h - 1;
    p.dessin = d;
    p.article = Article;
    p.propre = Propre;
    p.boite = QRect(QPoint(x0, y0), QPoint(x1, y1)).translated(Zone.topLeft());
    p.encre = Masque(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        memcpy(p.encre.Ligne(y - y0), M.Ligne(y) + x0, size_t(p.encre.w));
    Parties.append(std::move(p));
}

// Where a drawing's ink is looked for: its place and a margin for what
// overflows it (a word longer than its line), less for a box.
QRect ZoneDe(const TCustomOMR* d, const QRect& Feuille)
{
    const TRect pl = d->Place(kDpi);
    const int mx = dynamic_cast<const TOMR_GRectAUR*>(d) != nullptr ? 8 : 60;
    const int my = dynamic_cast<const TOMR_GRectAUR*>(d) != nullptr ? 8 : 24;
    return QRect(QPoint(pl.Left, pl.Top), QPoint(pl.Right, pl.Bottom)).adjusted(-mx, -my, mx, my) & Feuille;
}

void Feuilles(TCustomOMR* d, QList<TCustomOMR*>& Liste)
{
    auto* conteneur = dynamic_cast<TOMR_GAFils*>(d);
    if (conteneur == nullptr || conteneur->FilsCount() == 0) {
        Liste << d;
        return;
    }
    for (qint32 i = 0; i < conteneur->FilsCount(); ++i)
        Feuilles(conteneur->GetFils(i), Liste);
}

// Every leaf of a page's drawing as a part of its own, and what the
// drawing paints beside its leaves (leaders, lines) as one more.
void CollecteArticle(Atelier& A, QList<Partie>& Parties, TCustomOMR* Article)
{
    const QRect zone = ZoneDe(Article, A.Feuille());
    if (zone.isEmpty())
        return;
    QList<TCustomOMR*> feuilles;
    Feuilles(Article, feuilles);
    if (feuilles.size() == 1 && feuilles.first() == Article) {
        AjoutePartie(Parties, Article, Article, false, zone, A.Peint(zone, Article));
        return;
    }
    Masque propre = A.Peint(zone, Article);
    for (TCustomOMR* f : std::as_const(feuilles)) {
        const QRect z = ZoneDe(f, A.Feuille());
        if (z.isEmpty())
            continue;
        const qsizetype avant = Parties.size();
        AjoutePartie(Parties, f, Article, false, z, A.Peint(z, f));
        if (Parties.size() == avant)
            continue;
        // A text painted twice darkens its edges: a leaf's ink is taken
        // from the drawing's own with a dot around it.
        const Partie& p = Parties.last();
        const Masque autour = Dilate(p.encre, 1);
        const QRect za = p.boite.adjusted(-1, -1, 1, 1);
        const QRect commun = za & zone;
        for (int y = commun.top(); y <= commun.bottom(); ++y) {
            const quint8* s = autour.Ligne(y - za.top()) + (commun.left() - za.left());
            quint8* d = propre.Ligne(y - zone.top()) + (commun.left() - zone.left());
            for (int x = 0; x < commun.width(); ++x)
                if (s[x])
                    d[x] = 0;
        }
    }
    AjoutePartie(Parties, Article, Article, true, zone, propre);
}

// ---- the checks -----------------------------------------------------------------------

// The chosen least width of an open text's writing zone: ten reader
// columns, or the whole field when it is shorter.
qint32 LargeurEcritureMini(const TOMR_GQTexte& Q, qint32 IncX)
{
    return qMin(10 * IncX, Q.NbCaracteres * 600);
}

// The part of printed pages kept when they are saved, "x,y,w,h" in dots.
QRect CadreImages()
{
    const QStringList v = qEnvironmentVariable("SAISIE_FORMULAIRES_CADRE").split(QLatin1Char(','));
    if (v.size() != 4)
        return QRect(0, 0, 4961, 7016);
    return QRect(v.at(0).toInt(), v.at(1).toInt(), v.at(2).toInt(), v.at(3).toInt());
}

// The line of a wrapped text that ends inside a word, or empty.
QString MotCoupe(const TOMR_GTexte& T)
{
    const QStringList lignes = T.DecoupeEnLignes();
    for (qsizetype l = 0; l + 1 < lignes.size(); ++l) {
        const QString& a = lignes.at(l);
        const QString& b = lignes.at(l + 1);
        if (!a.isEmpty() && !b.isEmpty() && a.back().isLetterOrNumber() && b.front().isLetterOrNumber() &&
            T.Texte().contains(a + b))
            return a + QStringLiteral(" | ") + b;
    }
    return {};
}

struct Bilan
{
    int formes = 0, refusees = 0, pages = 0, cases = 0, textes = 0, images = 0;
    int horsColonnes = 0, coupes = 0, libellesCoupes = 0;
    int marques = 0, marquesHorsCellule = 0, horloges = 0, pdf = 0;
    std::map<std::string, int> raisons; // refusals by reason
};

// What a refusal is for, without the question it names.
std::string RaisonRefus(const QString& Message)
{
    static const std::pair<const char*, const char*> raisons[] = {
        {"dépassent le bas", "réponses sous le bas de la feuille"},
        {"colonnes", "cases hors des colonnes du lecteur"},
        {"réponses : elles ne peuvent pas", "plus de réponses que de codes"},
        {"année(s) ne peut pas", "plage d'années illisible"},
        {"tranches", "tranches sur plus d'une page"},
        {"rien que le lecteur lise", "présentation que le lecteur ne lit pas"},
    };
    for (const auto& [motif, raison] : raisons)
        if (Message.contains(QString::fromUtf8(motif)))
            return raison;
    return "autre : " + Message.left(80).toStdString();
}

// Every box of the printed page inside the cell the grid sheet draws for its
// reader column and row, to 0.05 mm (1.18 dots) on both sides, and nothing
// inked inside the cell.
void VerifieCases(const QImage& Image, TPageAvecPbOMR& Page, const QString& Ou, QStringList& Defauts,
                  Bilan& B)
{
    const qint32 e = Page.EcartHautRectAUR();
    for (qint32 i = 0; i < Page.EnfantCount(); ++i) {
        QList<TCustomOMR*> cases;
        Page.GetEnfant(i)->DonneLesRectAUR(cases);
        for (TCustomOMR* c : cases) {
            auto* rect = dynamic_cast<TOMR_GRectAUR*>(c);
            if (rect == nullptr)
                continue;
            // A picture is no outline: what is around it is checked with
            // the ink of the parts.
            if (rect->FormeCoche() == TFormeCoches::fcImage && !rect->FichierImage().isEmpty())
                continue;
            ++B.cases;
            const qint32 colonne = rect->DonneAURX(), ligne = rect->DonneAURY(true);
            const qint32 gauche = Page.recto ? Page.TailleHorizontalReel() - Page.MargeDroiteIMP() -
                                                   Page.WidthRectAUR() - (colonne - 1) * Page.IncX()
                                             : Page.MargeDroiteIMP() + 50 + (colonne - 51) * Page.IncX();
            const qint32 haut = Page.MargeHaut() + e + (ligne - 1) * Page.IncY();
            const int x0 = CentiemeVersPixel(gauche, kDpi);
            const int x1 = CentiemeVersPixel(gauche + Page.WidthRectAUR(), kDpi);
            const int y0 = CentiemeVersPixel(haut, kDpi);
            const int y1 = CentiemeVersPixel(haut + Page.HeightRectAUR(), kDpi);
            if (x0 < 8 || x1 + 8 >= Image.width() || y0 < 0 || y1 >= Image.height()) {
                Defauts << Ou + QStringLiteral("case colonne %1 ligne %2 hors de la feuille")
                                    .arg(colonne)
                                    .arg(ligne);
                continue;
            }
            // The box's outline: the outermost ink near each side of the cell.
            int g = INT_MAX, d = INT_MIN, dedans = 0;
            for (int y = y0 + 3; y <= y1 - 3; ++y) {
                const auto* l = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
                // Close to the edges: a label may start a third of a
                // millimetre right of its box.
                for (int x = x0 - 3; x <= x0 + 3; ++x)
                    if (Encre(l[x]))
                        g = qMin(g, x);
                for (int x = x1 - 3; x <= x1 + 3; ++x)
                    if (Encre(l[x]))
                        d = qMax(d, x);
                for (int x = x0 + 5; x <= x1 - 5; ++x)
                    dedans += y > y0 + 4 && y < y1 - 4 && Encre(l[x]);
            }
            const QString cellule = QStringLiteral("case colonne %1 ligne %2 de %3 : ")
                                        .arg(colonne)
                                        .arg(ligne)
                                        .arg(NomDessin(Page.GetEnfant(i)));
            // The reader has NbMarque columns, 51 and on for a back page.
            const qint32 premiere = Page.recto ? 1 : 51;
            const qint32 derniere = premiere + Page.NbMarque() - 1;
            if (colonne < premiere || colonne > derniere) {
                ++B.horsColonnes;
                Defauts << Ou + cellule +
                               QStringLiteral("colonne que le lecteur n'a pas (%1 à %2) et fichiers écrits")
                                   .arg(premiere)
                                   .arg(derniere);
            }
            if (g == INT_MAX || d == INT_MIN)
                Defauts << Ou + cellule +
                               QStringLiteral("pas de bord près de la cellule %1-%2").arg(x0).arg(x1);
            else if (qAbs(g - x0) > 1 || qAbs(d - x1) > 1)
                Defauts
                    << Ou + cellule +
                           QStringLiteral("bords %1,%2 pour la cellule %3,%4").arg(g).arg(d).arg(x0).arg(x1);
            if (dedans > 0)
                Defauts << Ou + cellule + QStringLiteral("%1 points d'encre dans la cellule").arg(dedans);
        }
    }
}

// The cell of reader column `Colonne` (1 to 37 on a front page, 51 to 87
// on a back page) as the grid sheet draws it, in hundredths of a mm.
qint32 GaucheCellule(const TPageAvecPbOMR& Page, qint32 Colonne)
{
    return Page.recto ? Page.TailleHorizontalReel() - Page.MargeDroiteIMP() - Page.WidthRectAUR() -
                            (Colonne - 1) * Page.IncX()
                      : Page.MargeDroiteIMP() + 50 + (Colonne - 51) * Page.IncX();
}

// The clock tracks of the page's settings: the first k whose end reaches
// the bottom margin.
qint32 NombreDePistes(const TPageAvecPbOMR& Page)
{
    qint32 k = 1;
    while (Page.MargeHaut() + k * Page.IncY() < Page.TailleVerticalReel() - Page.MargeBas())
        ++k;
    return k;
}

// Where a print of a page lies in an image: the image's dot (x, y) is the
// page's dot (x - X, y - Y), page dots being its hundredths at 600 dpi.
struct Cadrage
{
    int X = 0, Y = 0;
};

// The marks the reader reads beside the boxes, found on the printed ink of
// the last track (the whole row, or an image of the band about it): every
// solid mark whole in one cell of its side's grid (to a dot), nothing else
// inked in a cell the reader reads there (the page number in boxes 1 to 4
// from the clock band on a form of several pages, the respondent's in
// boxes 19 to 34 on a personalised one), and the marks spelling the page's
// number (pages 1 to 15) and the respondent's (bit b in box 35 - b).
void VerifieMarquesNumeros(const QImage& Image, Cadrage C, TPageAvecPbOMR& Page, qint32 NumIndiv,
                           qint32 NombrePages, const QString& Ou, QStringList& Defauts, Bilan& B)
{
    const auto px = [](qint32 v) { return CentiemeVersPixel(v, kDpi); };
    const qint32 e = qMax(0, (Page.IncY() - Page.HeightRectAUR()) / 2);
    const qint32 haut = Page.MargeHaut() + e + (NombreDePistes(Page) - 1) * Page.IncY();
    const int y0 = px(haut) + C.Y, y1 = px(haut + Page.HeightRectAUR()) + C.Y;
    const int bw = px(Page.WidthRectAUR()), bh = y1 - y0;
    const qint32 premiere = Page.recto ? 1 : 51;
    const auto gaucheCellule = [&](qint32 Colonne) { return px(GaucheCellule(Page, Colonne)) + C.X; };
    const auto droiteCellule = [&](qint32 Colonne) {
        return px(GaucheCellule(Page, Colonne) + Page.WidthRectAUR()) + C.X;
    };
    if (y0 < 0 || y1 >= Image.height()) {
        Defauts << Ou + QStringLiteral("la dernière piste (%1 à %2) n'est pas dans l'image").arg(y0).arg(y1);
        return;
    }

    // Solid blocks of ink about the row, clear of the clock band and of the
    // white strip beside it.
    const int ya = qMax(0, y0 - bh), yb = qMin(Image.height() - 1, y1 + bh);
    const int bande = px(Page.FWidthPisteH + 200);
    const int xa = qMax(0, Page.recto ? 0 : bande + C.X);
    const int xz = qMin(int(Image.width()),
                        Page.recto ? px(Page.TailleHorizontalReel()) - bande + C.X : int(Image.width()));
    const int largeur = Image.width();
    const auto encre = [&](int x, int y) {
        return Encre(reinterpret_cast<const QRgb*>(Image.constScanLine(y))[x]);
    };
    std::vector<quint8> vu(size_t(largeur) * size_t(yb - ya + 1), 0);
    const auto marque = [&](int x, int y) -> quint8& {
        return vu[size_t(y - ya) * size_t(largeur) + size_t(x)];
    };
    QSet<qint32> marquees; // boxes, 1 nearest the clock band
    for (int y = ya; y <= yb; ++y)
        for (int x = xa; x < xz; ++x) {
            if (marque(x, y) || !encre(x, y))
                continue;
            // One block: the dots of ink reached from this one.
            int gx = x, dx = x, hy = y, by = y, n = 0;
            QList<QPoint> pile{QPoint(x, y)};
            marque(x, y) = 1;
            while (!pile.isEmpty()) {
                const QPoint p = pile.takeLast();
                ++n;
                gx = qMin(gx, p.x());
                dx = qMax(dx, p.x());
                hy = qMin(hy, p.y());
                by = qMax(by, p.y());
                for (const QPoint v : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + v;
                    if (q.x() < xa || q.x() >= xz || q.y() < ya || q.y() > yb || marque(q.x(), q.y()) ||
                        !encre(q.x(), q.y()))
                        continue;
                    marque(q.x(), q.y()) = 1;
                    pile.append(q);
                }
            }
            const int w = dx - gx + 1, h = by - hy + 1;
            if (w < bw * 7 / 10 || h < bh * 7 / 10 || n < w * h * 85 / 100)
                continue; // a letter, a line: not a mark
            ++B.marques;
            qint32 colonne = 0;
            for (qint32 c = premiere; c < premiere + Page.NbMarque() && colonne == 0; ++c)
                if (qAbs(gx - gaucheCellule(c)) <= 1 && qAbs(dx - droiteCellule(c)) <= 1 &&
                    qAbs(hy - y0) <= 1 && qAbs(by - y1) <= 1)
                    colonne = c;
            if (colonne != 0) {
                marquees.insert(colonne - premiere + 1);
                continue;
            }
            ++B.marquesHorsCellule;
            // The nearest cell, to say by how much.
            qint32 proche = premiere;
            for (qint32 c = premiere; c < premiere + Page.NbMarque(); ++c)
                if (qAbs(gaucheCellule(c) - gx) < qAbs(gaucheCellule(proche) - gx))
                    proche = c;
            Defauts << Ou + QStringLiteral("marque de (%1,%2) à (%3,%4) hors de sa cellule : la colonne %5 "
                                           "s'étend de %6 à %7, la ligne de %8 à %9")
                                .arg(gx - C.X)
                                .arg(hy - C.Y)
                                .arg(dx - C.X)
                                .arg(by - C.Y)
                                .arg(proche)
                                .arg(gaucheCellule(proche) - C.X)
                                .arg(droiteCellule(proche) - C.X)
                                .arg(y0 - C.Y)
                                .arg(y1 - C.Y);
        }

    // Every cell read: a mark, or clear inside.
    for (qint32 boite = 1; boite <= Page.NbMarque(); ++boite) {
        const bool lue = (boite <= 4 && NombrePages > 1) || (boite >= 19 && boite <= 34 && NumIndiv != 0);
        if (!lue || marquees.contains(boite))
            continue;
        const qint32 c = premiere + boite - 1;
        int n = 0;
        for (int y = y0 + 3; y <= y1 - 3; ++y)
            for (int x = qMax(0, gaucheCellule(c) + 3); x <= qMin(largeur - 1, droiteCellule(c) - 3); ++x)
                n += encre(x, y);
        if (n > 0)
            Defauts << Ou +
                           QStringLiteral("%1 points d'encre dans la case %2 de la dernière piste, qui n'est "
                                          "pas une marque")
                               .arg(n)
                               .arg(boite);
    }

    // What the marks spell.
    qint32 page = 0, individu = 0;
    for (qint32 boite : std::as_const(marquees)) {
        if (boite >= 1 && boite <= 4)
            page |= 1 << (4 - boite);
        else if (boite >= 19 && boite <= 34)
            individu |= 1 << (34 - boite);
        else
            Defauts << Ou + QStringLiteral("marque dans la case %1, que le lecteur ne lit pas").arg(boite);
    }
    const qint32 numero = Page.AbsoluteIndex() + 1;
    const qint32 attendue = NombrePages > 1 && numero <= 15 ? numero : 0;
    if (page != attendue)
        Defauts << Ou + QStringLiteral("les marques disent la page %1 au lieu de %2").arg(page).arg(attendue);
    if (individu != NumIndiv)
        Defauts << Ou + QStringLiteral("les marques disent le répondant %1 au lieu de %2")
                            .arg(individu)
                            .arg(NumIndiv);
}

// The clock marks down the middle of the band (the whole page, or an image
// of a strip holding the band): every run of ink the row of a track.
void VerifieHorloges(const QImage& Image, Cadrage C, TPageAvecPbOMR& Page, const QString& Ou,
                     QStringList& Defauts, Bilan& B)
{
    const auto px = [](qint32 v) { return CentiemeVersPixel(v, kDpi); };
    const qint32 e = qMax(0, (Page.IncY() - Page.HeightRectAUR()) / 2);
    const qint32 pistes = NombreDePistes(Page);
    const int xb =
        (Page.recto ? px(Page.TailleHorizontalReel() - Page.FWidthPisteH / 2) : px(Page.FWidthPisteH / 2)) +
        C.X;
    if (xb < 0 || xb >= Image.width()) {
        Defauts << Ou + QStringLiteral("la bande d'horloges n'est pas dans l'image");
        return;
    }
    const auto encre = [&](int y) {
        return Encre(reinterpret_cast<const QRgb*>(Image.constScanLine(y))[xb]);
    };
    for (int y = 0; y < Image.height(); ++y) {
        if (!encre(y))
            continue;
        int fin = y;
        while (fin + 1 < Image.height() && encre(fin + 1))
            ++fin;
        ++B.horloges;
        bool dansUnePiste = false;
        for (qint32 k = 1; k <= pistes && !dansUnePiste; ++k) {
            const qint32 t = Page.MargeHaut() + e + (k - 1) * Page.IncY();
            dansUnePiste = qAbs(y - px(t) - C.Y) <= 1 && qAbs(fin - px(t + Page.HeightRectAUR()) - C.Y) <= 1;
        }
        if (!dansUnePiste)
            Defauts << Ou + QStringLiteral("marque d'horloge de %1 à %2 hors de la ligne de sa piste")
                                .arg(y - C.Y)
                                .arg(fin - C.Y);
        y = fin;
    }
}

class FormulairesAleatoires : public ::testing::Test
{
protected:
    static void TearDownTestSuite()
    {
        FAtelier = QImage();
        FImpression = QImage();
    }
    static void SetUpTestSuite()
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        EnregistreDessins();
#ifdef __GLIBC__
        // Page-sized images and masks come and go for every part: kept in
        // the heap once freed, they are not mapped afresh each time, which
        // costs more than the measuring itself.
        mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
    }

    // Lays the form out, writes or refuses its reader files, prints it and
    // measures it; the faults found, one line each.
    // What a named case gives besides its faults.
    struct Issue
    {
        QStringList refus;    // the reader files' refusals
        QStringList fichiers; // the reader files written
        QStringList sca;      // the ".SCA" lines when written
        QStringList refusImpression;
        QList<QRect> zones; // the open texts' writing zones, hundredths of a mm
    };
    QStringList Verifie(const Formulaire& F, bool RectoVerso, Bilan& B, Issue* I = nullptr);
    // The pages printed again through the program's printer into a PDF,
    // rasterised by poppler, and their marks measured on that ink.
    void VerifieMarquesPdf(const Formulaire& F, TGPageListConception& Pages, QStringList& Defauts, Bilan& B);
    // Whether the forms also go through a PDF (pdftoppm is there).
    bool FPdf = false;

    // An A4 sheet at 600 dpi, white, made once: allocating one costs more
    // than printing on it.
    static QImage& Feuille(QImage& Image)
    {
        if (Image.isNull())
            Image = PageBlanche(CentiemeVersPixel(21000, kDpi), CentiemeVersPixel(29700, kDpi));
        return Image;
    }
    static QImage FAtelier, FImpression;

    QTemporaryDir dossier;
};

QImage FormulairesAleatoires::FAtelier;
QImage FormulairesAleatoires::FImpression;

QStringList FormulairesAleatoires::Verifie(const Formulaire& F, bool RectoVerso, Bilan& B, Issue* I)
{
    QStringList defauts;
    TPanelPtbx panneau;
    panneau.resize(794, 1123);
    TGPageListConception pages{dossier.path()};
    pages.SetWhereToDraw(&panneau);
    TLDVNode document;
    document.SetFichier(dossier.filePath(QStringLiteral("FORM.dvs")));
    auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
    if (omr == nullptr)
        return {QStringLiteral("pas de document d'options")};
    omr->ConteneurDesPages = &pages;
    // The owner of the pages keeps them on the reader grid, as the design
    // window does.
    const auto surGrille = [&pages](qint32 p) {
        if (p >= 0 && p < pages.Count())
            pages.DonnePageIdx(p)->SetRespectDistanceOMR(true);
    };
    omr->OnInitConteneurDePage = [surGrille](TObject*) { surGrille(0); };
    omr->OnNouvellePage = surGrille;
    omr->OptionsOMR().RectoVerso = RectoVerso;
    if (F.cochesImages)
        omr->OptionsOMR().SetFormeCoches(TFormeCoches::fcImage);
    // The picture of a box is looked for in the program's folder; dark all
    // over, so that anything printed on it is ink over ink.
    const QString image = dossier.filePath(QStringLiteral("rectaur.bmp"));
    if (F.imagesReelles && !QFileInfo::exists(image)) {
        QImage dessin(48, 48, QImage::Format_RGB32);
        dessin.fill(qRgb(40, 40, 40));
        dessin.save(image, "BMP");
    } else if (!F.imagesReelles) {
        QFile::remove(image);
    }
    const QList<const TObjetDV*> articles = RemplitDocument(F, document, dossier.path());
    bool modif = false;
    qint32 section = -1;
    try {
        omr->GenereDessin(modif, section);
    } catch (const Exception& e) {
        defauts << QStringLiteral("mise en page interrompue : ") + e.Message().left(200);
    }
    ++B.formes;
    // Every item on a page: a form cut short would pass every other check.
    QSet<const void*> poses;
    for (qint32 p = 0; p < pages.Count(); ++p)
        for (qint32 i = 0; i < pages.DonnePageIdx(p)->EnfantCount(); ++i)
            poses.insert(pages.DonnePageIdx(p)->GetEnfant(i)->ObjSaisie());
    QStringList absents;
    for (qsizetype i = 0; i < articles.size(); ++i)
        if (!poses.contains(articles.at(i)))
            absents << QString::number(i + 1);
    if (!absents.isEmpty()) {
        ++B.coupes;
        defauts << QStringLiteral("formulaire coupé : article(s) %1 sur %2 absent(s) des pages")
                       .arg(absents.join(QStringLiteral(", ")))
                       .arg(articles.size());
    }
    B.images += F.imagesReelles;

    // The reader files: all three or none.
    for (const char* ext : {".AUR", ".MAX", ".SCA"})
        QFile::remove(dossier.filePath(QStringLiteral("FORM") + QLatin1String(ext)));
    QStringList refus;
    const auto essaie = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const Exception& e) {
            refus << e.Message();
        }
    };
    essaie([&] { omr->GenereAUR(&pages, false); });
    essaie([&] { omr->GenereMAX(&pages, false); });
    essaie([&] { omr->GenereSCA(false); });
    const bool refuse = !refus.isEmpty();
    if (I != nullptr) {
        I->refus = refus;
        for (const char* ext : {".AUR", ".MAX", ".SCA"})
            if (QFile::exists(dossier.filePath(QStringLiteral("FORM") + QLatin1String(ext))))
                I->fichiers << QLatin1String(ext);
        QFile sca(dossier.filePath(QStringLiteral("FORM.SCA")));
        if (sca.open(QIODevice::ReadOnly))
            I->sca = QString::fromLatin1(sca.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (qint32 p = 0; p < pages.Count(); ++p)
            for (qint32 i = 0; i < pages.DonnePageIdx(p)->EnfantCount(); ++i)
                if (const auto* q = dynamic_cast<const TOMR_GQTexte*>(pages.DonnePageIdx(p)->GetEnfant(i)))
                    if (const TCustomOMR* z = q->ZoneEcriture())
                        I->zones << QRect(QPoint(z->Gauche(), z->Haut()), QPoint(z->Droite(), z->Bas()));
    }
    if (refuse && refus.size() != 3)
        defauts << QStringLiteral("%1 fichier(s) du lecteur refusé(s) sur 3 : %2")
                       .arg(refus.size())
                       .arg(refus.join(QStringLiteral(" / ")));
    B.refusees += refuse;
    if (refuse)
        ++B.raisons[RaisonRefus(refus.first())];

    Atelier atelier(Feuille(FAtelier));
    for (qint32 p = 0; p < pages.Count(); ++p) {
        TPageAvecPbOMR* page = dynamic_cast<TPageAvecPbOMR*>(pages.DonnePageIdx(p));
        if (page == nullptr)
            continue;
        ++B.pages;
        const QString ou = QStringLiteral("page %1 (%2) : ").arg(p + 1).arg(page->recto ? "recto" : "verso");
        // The printable area, where ink may go.
        const QRect imprimable(
            QPoint(CentiemeVersPixel(page->MargeGauche(), kDpi), CentiemeVersPixel(page->MargeHaut(), kDpi)),
            QPoint(CentiemeVersPixel(page->TailleHorizontalReel() - page->MargeDroite(), kDpi),
                   CentiemeVersPixel(page->TailleVerticalReel() - page->MargeBas(), kDpi)));

        QList<Partie> parties;
        for (qint32 i = 0; i < page->EnfantCount(); ++i) {
            TCustomOMR* d = page->GetEnfant(i);
            CollecteArticle(atelier, parties, d);
        }

        // Ink outside the printable area: the form may not be read.
        bool dehors = false;
        for (const Partie& x : parties)
            // A dot (0.05 mm) of a pen straddling the margin line is not
            // ink past it.
            if (!imprimable.adjusted(-1, -1, 1, 1).contains(x.boite)) {
                dehors = true;
                if (!refuse)
                    defauts << ou + QStringLiteral("%1 hors de la zone imprimable (%2,%3)-(%4,%5) et "
                                                   "fichiers écrits")
                                        .arg(NomDessin(x.dessin))
                                        .arg(x.boite.left())
                                        .arg(x.boite.top())
                                        .arg(x.boite.right())
                                        .arg(x.boite.bottom());
            }
        Q_UNUSED(dehors);

        // A label whose ink runs to the edge of where it is looked for
        // goes on past its place: cut where it meets its neighbour, the
        // clock band or the edge of the sheet.
        if (!refuse)
            for (const Partie& x : std::as_const(parties))
                if (x.auBord && dynamic_cast<const TOMR_GTexte*>(x.dessin) != nullptr) {
                    ++B.libellesCoupes;
                    defauts << ou + QStringLiteral("%1 coupé en (%2,%3)-(%4,%5)")
                                        .arg(NomDessin(x.dessin))
                                        .arg(x.boite.left())
                                        .arg(x.boite.top())
                                        .arg(x.boite.right())
                                        .arg(x.boite.bottom());
                }

        // Ink of one part over another's, or of two items too close.
        for (int i = 0; i < parties.size(); ++i)
            for (int j = i + 1; j < parties.size(); ++j) {
                const Partie& a = parties.at(i);
                const Partie& b = parties.at(j);
                const bool memeArticle = a.article == b.article;
                const QRect ra = memeArticle ? a.boite : a.boite.adjusted(-kEcart, -kEcart, kEcart, kEcart);
                const QRect commun = ra & b.boite;
                if (commun.isEmpty())
                    continue;
                const Masque& ma = memeArticle ? a.encre : a.Voisinage();
                int n = 0;
                for (int y = commun.top(); y <= commun.bottom(); ++y) {
                    const quint8* la = ma.Ligne(y - ra.top()) + (commun.left() - ra.left());
                    const quint8* lb = b.encre.Ligne(y - b.boite.top()) + (commun.left() - b.boite.left());
                    for (int x = 0; x < commun.width(); ++x)
                        n += la[x] & lb[x];
                }
                if (n > 0)
                    defauts << ou + QStringLiteral("%1 %2 %3 (%4 points vers %5,%6)%7")
                                        .arg(NomDessin(a.dessin))
                                        .arg(memeArticle ? QStringLiteral("sous") : QStringLiteral("contre"))
                                        .arg(NomDessin(b.dessin))
                                        .arg(n)
                                        .arg(commun.left())
                                        .arg(commun.top())
                                        .arg(memeArticle ? QStringLiteral(" dans ") + NomDessin(a.article)
                                                         : QString());
            }

        // A blank row after a table as after a question: at least half a
        // row clear between its ink and the ink of what follows it.
        for (qint32 i = 0; i + 1 < page->EnfantCount(); ++i) {
            const TCustomOMR* t = page->GetEnfant(i);
            if (dynamic_cast<const TOMR_GTableau*>(t) == nullptr)
                continue;
            const TCustomOMR* suivant = page->GetEnfant(i + 1);
            int bas = -1, haut = INT_MAX;
            for (const Partie& x : std::as_const(parties)) {
                if (x.article == t)
                    bas = qMax(bas, x.boite.bottom());
                else if (x.article == suivant)
                    haut = qMin(haut, x.boite.top());
            }
            if (bas >= 0 && haut != INT_MAX && haut > bas - CentiemeVersPixel(page->IncY(), kDpi) &&
                haut - bas < CentiemeVersPixel(page->IncY() / 2, kDpi))
                defauts << ou + QStringLiteral("%1 à %2 points de %3")
                                    .arg(NomDessin(t))
                                    .arg(haut - bas)
                                    .arg(NomDessin(suivant));
        }

        // Column headers wrap between words, never inside one.
        for (qint32 i = 0; i < page->EnfantCount(); ++i)
            if (const auto* t = dynamic_cast<const TOMR_GTableau*>(page->GetEnfant(i)))
                if (const TOMR_GTableauGroupeReponses* gr = t->GroupeDesReponses())
                    for (qint32 k = 0; k < gr->FilsCount(); ++k)
                        if (const auto* e = dynamic_cast<const TOMR_GTexte*>(gr->GetFils(k)))
                            if (const QString coupe = MotCoupe(*e); !coupe.isEmpty())
                                defauts << ou + QStringLiteral("en-tête \"%1\" coupé dans un mot : %2")
                                                    .arg(e->Texte(), coupe);

        // Room to write every open text.
        for (qint32 i = 0; i < page->EnfantCount(); ++i)
            if (const auto* q = dynamic_cast<const TOMR_GQTexte*>(page->GetEnfant(i))) {
                ++B.textes;
                if (q->Style == TQuestTexteStyle::qtsOptique || q->FilsCount() < 2)
                    continue;
                const qint32 mini = LargeurEcritureMini(*q, page->IncX());
                if (q->GetFils(1)->Width() < mini)
                    defauts << ou + QStringLiteral("%1 : zone d'écriture de %2 pour %3")
                                        .arg(NomDessin(q))
                                        .arg(q->GetFils(1)->Width())
                                        .arg(mini);
            }
    }

    // Printing: refused with the files, else every box in its grid cell.
    const qint32 a =
        CentiemeVersPixel(pages.DonnePageIdx(0)->ConfigImpression()->DecalGauche_RectoOK(), kDpi);
    TravailImage travail(Feuille(FImpression), a);
    QStringList refusImpression;
    for (qint32 p = 0; p < pages.Count(); ++p) {
        auto* page = dynamic_cast<TPageAvecPbOMR*>(pages.DonnePageIdx(p));
        travail.NouvellePage();
        page->NumIndiv = F.numIndiv;
        try {
            page->Impression();
        } catch (const Exception& e) {
            refusImpression << e.Message();
            continue;
        }
        if (qEnvironmentVariableIsSet("SAISIE_FORMULAIRES_IMAGES"))
            travail.page.copy(CadreImages())
                .save(QStringLiteral("%1/f%2-%3-p%4.png")
                          .arg(qEnvironmentVariable("SAISIE_FORMULAIRES_IMAGES"))
                          .arg(F.graine)
                          .arg(QLatin1String(RectoVerso ? "rv" : "r"))
                          .arg(p + 1));
        if (!refuse) {
            const QString ou =
                QStringLiteral("page %1 (%2) : ").arg(p + 1).arg(page->recto ? "recto" : "verso");
            VerifieCases(travail.page, *page, ou, defauts, B);
            VerifieMarquesNumeros(travail.page, {}, *page, F.numIndiv, pages.Count(), ou, defauts, B);
            VerifieHorloges(travail.page, {}, *page, ou, defauts, B);
        }
    }
    travail.Ferme();
    if (!refuse && refusImpression.isEmpty() && FPdf)
        VerifieMarquesPdf(F, pages, defauts, B);
    if (I != nullptr)
        I->refusImpression = refusImpression;
    if (refuse && refusImpression.isEmpty())
        defauts << QStringLiteral("fichiers refusés (%1) mais formulaire imprimé").arg(refus.first());
    if (!refuse && !refusImpression.isEmpty())
        defauts << QStringLiteral("fichiers écrits mais impression refusée : ") + refusImpression.first();
    return defauts;
}

void FormulairesAleatoires::VerifieMarquesPdf(const Formulaire& F, TGPageListConception& Pages,
                                              QStringList& Defauts, Bilan& B)
{
    const QString pdf = dossier.filePath(QStringLiteral("FORM.pdf"));
    {
        TMarlPrinter imprimante(std::make_unique<TImprimantePdf>(pdf, kDpi));
        TTravailImpressionMarl travail(imprimante);
        imprimante.BeginDoc();
        for (qint32 p = 0; p < Pages.Count(); ++p) {
            if (p > 0)
                imprimante.NewPage();
            auto* page = dynamic_cast<TPageAvecPbOMR*>(Pages.DonnePageIdx(p));
            page->NumIndiv = F.numIndiv;
            try {
                page->Impression();
            } catch (const Exception& e) {
                Defauts << QStringLiteral("PDF : impression refusée : ") + e.Message();
                return;
            }
        }
        imprimante.EndDoc();
    }
    ++B.pdf;
    auto* premiere = dynamic_cast<TPageAvecPbOMR*>(Pages.DonnePageIdx(0));
    const auto px = [](qint32 v) { return CentiemeVersPixel(v, kDpi); };
    // The sheet's dot of a page's dot: the printer's offset as printing
    // took it for this printer.
    const int a = px(premiere->ConfigImpression()->DecalGauche_RectoOK());
    const int largeur = px(premiere->TailleHorizontalReel());
    // Pages of `Base`-N.png from one run of pdftoppm over a part of every page.
    const auto rasterise = [&](const QString& Base, int X, int Y, int W, int H) {
        QList<QImage> images;
        const QString erreur =
            LanceOutil(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                        QStringLiteral("-png"), QStringLiteral("-x"), QString::number(X),
                        QStringLiteral("-y"), QString::number(Y), QStringLiteral("-W"), QString::number(W),
                        QStringLiteral("-H"), QString::number(H), pdf, dossier.filePath(Base)});
        if (!erreur.isEmpty()) {
            Defauts << QStringLiteral("PDF : pdftoppm : ") + erreur.left(200);
            return images;
        }
        QStringList fichiers =
            QDir(dossier.path()).entryList({Base + QStringLiteral("-*.png")}, QDir::Files, QDir::Name);
        for (const QString& f : std::as_const(fichiers)) {
            images << QImage(dossier.filePath(f)).convertToFormat(QImage::Format_RGB32);
            QFile::remove(dossier.filePath(f));
        }
        if (images.size() != Pages.Count())
            Defauts << QStringLiteral("PDF : %1 pages rendues pour %2").arg(images.size()).arg(Pages.Count());
        return images;
    };
    // The last track's row and a box's height about it.
    const qint32 e = qMax(0, (premiere->IncY() - premiere->HeightRectAUR()) / 2);
    const int y0 =
        px(premiere->MargeHaut() + e + (NombreDePistes(*premiere) - 1) * premiere->IncY()) - 2 * kDpi / 25;
    const int hauteur = px(premiere->HeightRectAUR()) + 4 * kDpi / 25;
    const QList<QImage> rangs = rasterise(QStringLiteral("rang"), 0, y0, largeur + a, hauteur);
    // The clock band along either edge, down the whole sheet.
    const int bande = px(premiere->FWidthPisteH) + 40;
    const QList<QImage> gauches = rasterise(QStringLiteral("gauche"), 0, 0, a + bande, px(29700));
    const QList<QImage> droites =
        rasterise(QStringLiteral("droite"), a + largeur - bande, 0, bande, px(29700));
    for (qint32 p = 0; p < Pages.Count() && p < rangs.size(); ++p) {
        auto* page = dynamic_cast<TPageAvecPbOMR*>(Pages.DonnePageIdx(p));
        const QString ou =
            QStringLiteral("PDF, page %1 (%2) : ").arg(p + 1).arg(page->recto ? "recto" : "verso");
        VerifieMarquesNumeros(rangs.at(p), {a, -y0}, *page, F.numIndiv, Pages.Count(), ou, Defauts, B);
        if (page->recto && p < droites.size())
            VerifieHorloges(droites.at(p), {a - (a + largeur - bande), 0}, *page, ou, Defauts, B);
        else if (!page->recto && p < gauches.size())
            VerifieHorloges(gauches.at(p), {a, 0}, *page, ou, Defauts, B);
    }
}

quint32 GraineEnv(const char* Nom, quint32 Defaut)
{
    const QByteArray v = qgetenv(Nom);
    bool ok = false;
    const quint32 n = v.toUInt(&ok);
    return ok ? n : Defaut;
}

} // namespace

// The sweep runs in four pieces, each its own test, so that a loaded
// machine runs them side by side: piece i takes the forms drawn from seeds
// i*n/4 to (i+1)*n/4 of the same run, and the four cover them all once.
class FormulairesAleatoiresParMorceaux : public FormulairesAleatoires, public ::testing::WithParamInterface<int>
{
public:
    static constexpr int kMorceaux = 4;
};

TEST_P(FormulairesAleatoiresParMorceaux, ChaqueFormulaireSeLitOuEstRefuse)
{
    // The marks of one form in four (and of a form replayed alone) are
    // measured once more on a PDF rasterised by poppler.
    const bool pdftoppm = OutilPresent(QStringLiteral("pdftoppm"));
    if (!pdftoppm && qEnvironmentVariableIsSet("CI"))
        FAIL() << "pdftoppm is not installed (scripts/setup.sh installs it)";
    const quint64 premiere = tirage::Graine(20261214);
    const int nombre = tirage::Tours(40);
    tirage::Annonce(premiere, nombre);
    Bilan b;
    int enDefaut = 0;
    // Fewer forms than pieces is a replay (a failure names its piece and
    // one seed): every piece then runs them all.
    const bool rejeu = nombre < kMorceaux;
    const int debut = rejeu ? 0 : GetParam() * nombre / kMorceaux;
    const int fin = rejeu ? nombre : (GetParam() + 1) * nombre / kMorceaux;
    for (int k = debut; k < fin; ++k) {
        const Formulaire f = TireFormulaire(tirage::Germe32(premiere + quint64(k)));
        FPdf = pdftoppm && k % 4 == 0;
        for (bool rv : {false, true}) {
            const QStringList defauts = Verifie(f, rv, b);
            if (defauts.isEmpty())
                continue;
            ++enDefaut;
            if (enDefaut <= int(GraineEnv("SAISIE_FORMULAIRES_DETAIL", 3)))
                ADD_FAILURE() << "rejouer : " << tirage::Rejoue(premiere + quint64(k)) << "\n"
                              << (rv ? "recto-verso, " : "recto, ") << Decrit(f) << defauts.size()
                              << " défaut(s), dont :\n  "
                              << defauts.mid(0, int(GraineEnv("SAISIE_FORMULAIRES_LIGNES", 12)))
                                     .join(QStringLiteral("\n  "))
                                     .toStdString();
        }
    }
    std::cout << fin - debut << " formulaires (" << debut << " à " << fin - 1 << "), " << b.formes << " mises en page, " << b.pages << " pages, "
              << b.cases << " cases, " << b.textes << " textes libres, " << b.images
              << " avec cases en images, " << b.refusees << " refusées, " << enDefaut << " en défaut; "
              << b.horsColonnes << " cases hors des colonnes, " << b.coupes << " formulaires coupés, "
              << b.libellesCoupes << " libellés coupés; " << b.marques << " marques de numéros, dont "
              << b.marquesHorsCellule << " hors de leur cellule, " << b.horloges << " marques d'horloge ("
              << b.pdf << " mises en page mesurées aussi sur un PDF rendu par pdftoppm)\n";
    for (const auto& [raison, n] : b.raisons)
        std::cout << "  refusées, " << raison << " : " << n << "\n";
    EXPECT_EQ(enDefaut, 0);
    EXPECT_EQ(b.horsColonnes, 0);
    EXPECT_EQ(b.coupes, 0);
    EXPECT_EQ(b.libellesCoupes, 0);
    EXPECT_EQ(b.marquesHorsCellule, 0);
    EXPECT_GT(b.marques, 0);
    // Most forms must print: refusing everything would pass the rest. A
    // number in rectangles or a date in boxes, drawn now and then, refuses
    // its form whatever else it holds.
    const auto illisibles = b.raisons.find("présentation que le lecteur ne lit pas");
    const int sansLecture = illisibles != b.raisons.end() ? illisibles->second : 0;
    EXPECT_LT((b.refusees - sansLecture) * 2, b.formes - sansLecture);
}

INSTANTIATE_TEST_SUITE_P(Morceaux, FormulairesAleatoiresParMorceaux,
                         ::testing::Range(0, FormulairesAleatoiresParMorceaux::kMorceaux));

// The cases the sweep was built from, with the files they give: an open
// text taller than a page, a 200-character field beside a title that fills
// its line, a question of 62 answers (one more than the reader's codes).
TEST_F(FormulairesAleatoires, CasNommes)
{
    const QString titreLong = QStringLiteral(
        "Êtes-vous généralement satisfait de la qualité de l'électricité et du chauffage de votre "
        "logement cette année ?");
    QStringList soixanteDeux;
    for (int i = 1; i <= 62; ++i)
        soixanteDeux << QStringLiteral("Réponse %1").arg(i);
    struct Cas
    {
        const char* nom;
        Article article;
        bool lu;
        const char* message; // part of the refusal
    };
    Article grand;
    grand.genre = Genre::Texte;
    grand.titre = QStringLiteral("Adresse");
    grand.presentation = 0; // a row of letter boxes per character
    grand.nbCaracteres = 80;
    Article combGrand = grand;
    combGrand.presentation = 1;
    combGrand.nbCaracteres = 6000;
    Article aCote;
    aCote.genre = Genre::Texte;
    aCote.titre = titreLong;
    aCote.nbCaracteres = 200;
    aCote.presentation = 3;
    Article rectangle = aCote;
    rectangle.presentation = 2;
    Article q62;
    q62.genre = Genre::Quali;
    q62.titre = QStringLiteral("Commune");
    q62.reponses = soixanteDeux;
    Article q61 = q62;
    q61.reponses.removeLast();
    // A time grid beside its title ends at the last reader column, not at
    // the right margin past it.
    Article heureVerticale;
    heureVerticale.genre = Genre::Heure;
    heureVerticale.titre = QStringLiteral("Heure du début de l'entretien");
    heureVerticale.position = qint32(TOMR_PositionLibelle::plGauche);
    heureVerticale.style = qint32(TQuestHeureStyle::qhsVertical);
    Article heureHorizontale = heureVerticale;
    heureHorizontale.style = qint32(TQuestHeureStyle::qhsHorizontal);
    // Four columns of long labels share the printable width.
    Article quatreColonnes = q61;
    quatreColonnes.reponses.clear();
    for (int i = 1; i <= 8; ++i)
        quatreColonnes.reponses << QStringLiteral("Déménagement très souvent dans l'année %1").arg(i);
    quatreColonnes.colonnes = 4;
    // Digit legends stand above their row of boxes: under a title they
    // clear its last line, descenders included.
    Article dateRangees;
    dateRangees.genre = Genre::Date;
    dateRangees.titre = QStringLiteral("Date du dernier déménagement : jour, mois, année");
    dateRangees.position = qint32(TOMR_PositionLibelle::plHaut);
    dateRangees.style = qint32(TQuestDateStyle::qdsHorizontal);
    dateRangees.annees = 5;
    Article dateCompacte = dateRangees;
    dateCompacte.style = qint32(TQuestDateStyle::qdsHorizCompact);
    // Too wide to stand beside its title: it goes under it.
    Article dateCompacteAGauche = dateCompacte;
    dateCompacteAGauche.position = qint32(TOMR_PositionLibelle::plGauche);
    // The calendar's frame, a millimetre around its grid at the first
    // column, stays within the left margin.
    Article calendrier = dateRangees;
    calendrier.style = qint32(TQuestDateStyle::qdsCalendrier);
    // Pictures are laid out with the questions, no wider than the reader's
    // columns and no taller than the page, whatever their own size.
    Article photo;
    photo.genre = Genre::Image;
    photo.largeurImage = 240;
    photo.hauteurImage = 160;
    Article affiche = photo;
    affiche.largeurImage = 700;
    affiche.hauteurImage = 1100;
    // A comb beside a title that fills its line: the title wraps left of
    // the comb's cells instead of running on over them.
    Article peigneATitreLong;
    peigneATitreLong.genre = Genre::Quanti;
    peigneATitreLong.titre =
        QStringLiteral("âgé satisfaction cœur où à satisfaction généralement été dernière "
                       "jamais très cœur déménagement Août été hôpital");
    peigneATitreLong.position = qint32(TOMR_PositionLibelle::plGauche);
    peigneATitreLong.style = qint32(TOMR_StyleQuanti::sPeigne);
    peigneATitreLong.max = 29251;
    const Cas cas[] = {
        {"grille de lettres plus haute qu'une page", grand, false, "ne tient pas sur la page 1"},
        {"peigne plus haut qu'une page", combGrand, false, "ne tient pas sur la page 1"},
        {"200 caractères à côté d'un long titre", aCote, true, ""},
        {"rectangle de 200 caractères à côté d'un long titre", rectangle, true, ""},
        {"62 réponses", q62, false, "plus de 61 réponses"},
        {"61 réponses", q61, true, ""},
        {"heure verticale à côté du titre", heureVerticale, true, ""},
        {"heure horizontale à côté du titre", heureHorizontale, true, ""},
        {"quatre colonnes de longs libellés", quatreColonnes, true, ""},
        {"date en rangées sous son titre", dateRangees, true, ""},
        {"date compacte sous son titre", dateCompacte, true, ""},
        {"date compacte trop large pour son titre à gauche", dateCompacteAGauche, true, ""},
        {"calendrier à la première colonne", calendrier, true, ""},
        {"peigne à côté d'un titre qui remplit sa ligne", peigneATitreLong, true, ""},
        {"photo", photo, true, ""},
        {"photo plus grande que la page", affiche, true, ""},
    };
    for (const Cas& c : cas) {
        for (bool rv : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (rv ? " recto-verso" : " recto"));
            Formulaire f;
            f.articles = {c.article};
            Bilan b;
            Issue issue;
            const QStringList defauts = Verifie(f, rv, b, &issue);
            EXPECT_TRUE(defauts.isEmpty()) << defauts.join(QLatin1Char('\n')).toStdString();
            if (c.lu) {
                EXPECT_EQ(issue.fichiers, (QStringList{".AUR", ".MAX", ".SCA"}));
                EXPECT_TRUE(issue.refus.isEmpty()) << issue.refus.value(0).toStdString();
                EXPECT_TRUE(issue.refusImpression.isEmpty());
                // The writing zone under the long title, within the margins, its
                // ".SCA" text zone on the sheet.
                for (const QRect& z : std::as_const(issue.zones)) {
                    EXPECT_GE(z.left(), 1005);
                    EXPECT_LE(z.right(), 21000 - 968);
                    EXPECT_LE(z.bottom(), 29700 - 1700);
                }
                const qsizetype t = issue.sca.indexOf(QStringLiteral("@TEXTE"));
                if (c.article.genre == Genre::Texte) {
                    ASSERT_GE(t, 0) << issue.sca.join(QLatin1Char('|')).toStdString();
                    const QStringList coins = issue.sca.value(t + 1).split(QLatin1Char(','));
                    ASSERT_GE(coins.size(), 2);
                    for (const QString& v : coins)
                        EXPECT_LE(v.toInt(), 2970) << issue.sca.value(t + 1).toStdString();
                }
            } else {
                EXPECT_TRUE(issue.fichiers.isEmpty()) << issue.fichiers.join(QLatin1Char(' ')).toStdString();
                ASSERT_EQ(issue.refus.size(), 3);
                for (const QString& r : std::as_const(issue.refus))
                    EXPECT_TRUE(r.contains(QString::fromUtf8(c.message))) << r.toStdString();
                ASSERT_FALSE(issue.refusImpression.isEmpty());
                EXPECT_TRUE(issue.refusImpression.first().contains(QString::fromUtf8(c.message)));
                EXPECT_TRUE(issue.refusImpression.first().endsWith(
                    QStringLiteral("Le formulaire ne pourrait pas être lu : il n'est pas imprimé.")));
            }
        }
    }
}

// A date whose range the reader cannot code (131 years, one answer per
// year) is no reason to stop laying out: every item of the form is on its
// page, and the files and the print are refused with the date's message,
// which names it by its number and the start of its title.
TEST_F(FormulairesAleatoires, DateCalendrierDe131AnsFormulaireEntierEtRefuse)
{
    Article avant;
    avant.titre = QStringLiteral("Sexe");
    avant.reponses = QStringList{QStringLiteral("Homme"), QStringLiteral("Femme")};
    Article date;
    date.genre = Genre::Date;
    date.titre =
        QStringLiteral("Date de naissance de la personne la plus âgée du ménage, telle qu'elle figure "
                       "sur sa pièce d'identité ou son livret de famille");
    date.style = qint32(TQuestDateStyle::qdsCalendrier);
    date.annees = 131;
    Article apres;
    apres.genre = Genre::Texte;
    apres.titre = QStringLiteral("Commune de naissance");
    apres.nbCaracteres = 30;
    apres.presentation = 1;
    for (bool rv : {false, true}) {
        SCOPED_TRACE(rv ? "recto-verso" : "recto");
        Formulaire f;
        f.articles = {avant, date, apres};
        Bilan b;
        Issue issue;
        const QStringList defauts = Verifie(f, rv, b, &issue);
        EXPECT_TRUE(defauts.isEmpty()) << defauts.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(b.coupes, 0);
        EXPECT_TRUE(issue.fichiers.isEmpty()) << issue.fichiers.join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(issue.refus.size(), 3);
        ASSERT_EQ(issue.refusImpression.size(), 1);
        const QString nom = QStringLiteral("La question 2 « ") + date.titre.left(80) + QStringLiteral("… »");
        for (const QString& r : issue.refus + issue.refusImpression) {
            EXPECT_TRUE(r.startsWith(nom)) << r.toStdString();
            EXPECT_TRUE(r.contains(QStringLiteral("131 année(s)"))) << r.toStdString();
            EXPECT_FALSE(r.contains(date.titre.left(81))) << r.toStdString();
        }
    }
}

// Digit, letter, time and date grids of picture boxes, with the picture on
// file: each row's legends print between the pictures of the row above and
// their own, never on one.
TEST_F(FormulairesAleatoires, LegendesEntreLesImages)
{
    struct Cas
    {
        qint32 max;
        qint32 style;
        qint32 lettres; // a letter grid of that many characters instead
        Genre genre = Genre::Quanti;
    };
    const Cas cas[] = {{9, 0, 0},
                       {9, 1, 0},
                       {99, 0, 0},
                       {99, 1, 0},
                       {9999, 0, 0},
                       {99999, 1, 0},
                       {0, 0, 1},
                       {0, 0, 3},
                       {0, qint32(TQuestHeureStyle::qhsHorizontal), 0, Genre::Heure},
                       {0, qint32(TQuestDateStyle::qdsHorizontal), 0, Genre::Date},
                       {0, qint32(TQuestDateStyle::qdsHorizCompact), 0, Genre::Date}};
    for (const Cas& c : cas) {
        for (bool rv : {false, true}) {
            SCOPED_TRACE(testing::Message() << NomGenre(c.genre) << " max " << c.max << " style " << c.style
                                            << (rv ? " recto-verso" : " recto"));
            Formulaire f;
            f.cochesImages = true;
            f.imagesReelles = true;
            Article a;
            a.genre = c.genre;
            a.titre = QStringLiteral("Nombre de pièces");
            a.annees = 5;
            a.max = c.max;
            a.style = c.style;
            if (c.lettres > 0) {
                a.genre = Genre::Texte;
                a.presentation = 0;
                a.nbCaracteres = c.lettres;
            }
            Article suite;
            suite.titre = QStringLiteral("Êtes-vous satisfait ?");
            suite.reponses = QStringList{QStringLiteral("Oui"), QStringLiteral("Non")};
            f.articles = {a, suite};
            Bilan b;
            Issue issue;
            const QStringList defauts = Verifie(f, rv, b, &issue);
            EXPECT_TRUE(defauts.isEmpty()) << defauts.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(issue.refusImpression.isEmpty());
        }
    }
}
