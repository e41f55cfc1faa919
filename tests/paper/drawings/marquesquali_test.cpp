// Closed questions on a printed paper form take as many marks as data entry
// takes answers.
//
// Studies drawn at random from a seed (tests/support/tirage.h): closed
// questions of 2 to 12 answers taking one answer, up to a limit below the
// number of labels, or any number whatever count from 1 to the labels the
// question keeps; ranked or not; laid out by every arrangement the paper
// options allow (1 to 4 columns, answers across the page, the label left,
// right, above or below its box, down or across the columns, the title
// above, below, left or right of the answers, answers numbered or not), or
// as the rows of a table of questions sharing 2 to 6 answer columns, its
// rows and columns swapped by the document, by the drawing, both or none,
// an inserted text now and then between its rows, a row now and then with
// fewer answers than the first (drawn in the leading columns, the cells
// past its last answer without a box), now and then a row that loses
// answers once the table is drawn (any count down to none: a row left
// without answers refuses the three reader files, named), now and then a
// row that cannot stand in the grid or a row of another kind (an open text
// or a number) after the first (the study then refused at layout, naming
// the row, or every question from the one of another kind to the table's
// end, and again once saved with automatic layout off and opened again:
// none of the three reader files written).
// Each study is laid out by the document's own layout (every other one once
// saved and opened again; a study whose rows were cut, saved once more with
// automatic layout off and laid out again from the drawings it stored), its
// reader program written, its pages painted into a PDF and rasterised by
// pdftoppm.
//
// The reader program is read as the reader reads it, from the file alone:
// each field line's cells, the codes its table gives them, how many marks
// it takes. The sheet is judged on the image: a box is printed in every cell
// the program reads, and none in a cell it does not read; a ranked question's rank columns are counted on the
// sheet, box by box; a respondent's marks, as many answers as data entry
// takes, are filled into the boxes on the image and read back through the
// program's fields, and give the answers data entry takes, in rank order
// for a ranked question. A table reads each question on its own, whichever
// way it is drawn: two questions may give the same answer. Answers the
// designer filled in beforehand are printed filled, in their question's box
// (measured on the sheet), and read back with the respondent's.
//
// Beside it: a form whose ranks cannot stand in the width the layout leaves
// a question is refused with the question named, never drawn short.
#include "dessinsessai.h"
#include "entry/screens/tmarlprinter.h"
#include "entry/screens/travailimpressionmarl.h"
#include "paper/drawings/tomr_grectaur.h"
#include "paper/drawings/tomr_gtableau.h"
#include "paper/drawings/tomr_gtexte.h"
#include "paper/drawings/tpropappliomrdate.h"
#include "paper/drawings/tpropappliomrheure.h"
#include "paper/drawings/tpropappliomrquanti.h"
#include "paper/drawings/tpropappliomrtexte.h"
#include "paper/layout/centiemes.h"
#include "paper/layout/fichierslecteur.h"
#include "paper/layout/reponsesdessinees.h"
#include "paper/layout/tconfigimprimante.h"
#include "paper/layout/tgpagelistconception.h"
#include "paper/layout/tlistrepdecodescan.h"
#include "paper/layout/toptiondocomr.h"
#include "paper/layout/tpanelptbx.h"
#include "paper/layout/tpropappliomr.h"
#include "paper/layout/tpropappliomrdebtableau.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquali.h"
#include "support/files.h"
#include "support/golden.h"
#include "support/outilsexternes.h"
#include "support/tirage.h"
#include "survey/document/registersurveydocument.h"
#include "survey/document/tldvnode.h"
#include "survey/elements/registreclassesdv.h"
#include "survey/elements/tdvdebsection.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/elements/tdvfintableau.h"
#include "survey/elements/tdvinserttexte.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/registersurveymodel.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvheure.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <tuple>

namespace {

constexpr int kDpi = 600;
const QString kCodes = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// ---- the studies ------------------------------------------------------------------

struct Tiree
{
    int labels = 2;
    TTypeRepQuali rep = TTypeRepQuali::tqUneSeule;
    int compte = 1; // the count the question keeps
    bool ordonnee = false;
    int colonnes = 1;
    bool travers = false;
    int disposition = 2; // 1 label left, 2 right, 3 above, 4 below
    TOMR_PositionLibelle position = TOMR_PositionLibelle::plHaut;
    bool sens = true;
    bool numerote = false;
    // A row of a table of questions: the table it belongs to (-1: none).
    // The rows of a table stand together and share their answer columns.
    int tableau = -1;
    // The table's rows and columns swapped by the document, by its paper
    // drawing, or both (which draws its questions as rows again).
    bool inversion = false, inverse = false;
    // The answer (0-based) the designer filled in beforehand, -1: none.
    int prerempli = -1;
    // A row of a table: an inserted text stands before it in the table.
    bool texteAvant = false;
    // A row that differs from its table's first row: 0 none, 1 more
    // answers than the first row, 2 fewer (the leading columns' labels: it
    // stands in the grid), 3 as many under other labels, 4 ranked.
    int ecart = 0;
    // A row of a table cut to its first `coupe` answers once the table is
    // drawn, the drawing kept (-1: never cut).
    int coupe = -1;
    // A row of a table that is no closed question: 1 an open text, 2 a
    // number (0: a closed question).
    int genre = 0;
};

std::string Decrit(const Tiree& t)
{
    static const char* const positions[] = {"above", "below", "left", "right"};
    std::ostringstream o;
    if (t.tableau >= 0 && t.genre != 0) {
        o << "row of table " << t.tableau << ", " << (t.genre == 1 ? "an open text" : "a number");
        return o.str();
    }
    if (t.tableau >= 0) {
        o << "row of table " << t.tableau << ", " << t.labels << " answers, "
          << (t.rep == TTypeRepQuali::tqUneSeule ? "one answer"
              : t.rep == TTypeRepQuali::tqlimite ? "up to a limit"
                                                 : "any number")
          << " (count kept " << t.compte << ")" << (t.inversion ? ", swapped by the document" : "")
          << (t.inverse ? ", swapped by the drawing" : "");
        if (t.prerempli >= 0)
            o << ", answer " << t.prerempli + 1 << " filled in beforehand";
        if (t.texteAvant)
            o << ", after an inserted text";
        static const char* const ecarts[] = {"", ", more answers than the first row",
                                             ", fewer answers than the first row",
                                             ", other labels than the first row", ", ranked"};
        o << ecarts[t.ecart];
        if (t.coupe >= 0)
            o << ", cut to " << t.coupe << " answers once drawn";
        return o.str();
    }
    o << t.labels << " answers, "
      << (t.rep == TTypeRepQuali::tqUneSeule ? "one answer"
          : t.rep == TTypeRepQuali::tqlimite ? "up to a limit"
                                             : "any number")
      << " (count kept " << t.compte << ")" << (t.ordonnee ? ", ranked" : "") << ", " << t.colonnes
      << " column(s)" << (t.travers ? ", across" : "") << ", label " << t.disposition << ", title "
      << positions[int(t.position)] << (t.sens ? "" : ", down the columns")
      << (t.numerote ? ", numbered" : "");
    return o.str();
}

// The kind of answer and the count kept, drawn for a question of
// `t.labels` answers.
void TireReponses(Tiree& t, std::mt19937& g)
{
    auto entre = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    switch (entre(0, 2)) {
    case 0:
        t.rep = TTypeRepQuali::tqUneSeule;
        t.compte = 1;
        break;
    case 1:
        t.rep = TTypeRepQuali::tqlimite;
        t.compte = entre(1, t.labels - 1);
        break;
    default:
        t.rep = TTypeRepQuali::tqIllimite;
        t.compte = entre(1, t.labels);
        break;
    }
}

Tiree Tire(std::mt19937& g)
{
    auto entre = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    Tiree t;
    t.labels = entre(2, 12);
    TireReponses(t, g);
    t.ordonnee = entre(0, 2) == 0;
    t.colonnes = entre(1, 4);
    t.travers = entre(0, 3) == 0;
    t.disposition = entre(1, 4);
    t.position = TOMR_PositionLibelle(entre(0, 3));
    t.sens = entre(0, 1) == 0;
    t.numerote = entre(0, 3) == 0;
    return t;
}

// Row `t` of a table whose first row has `Colonnes` answers made to differ
// from it in manner `Ecart` (Tiree::ecart).
void Ecarte(Tiree& t, int Ecart, int Colonnes, std::mt19937& g)
{
    auto entre = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
    t.ecart = Ecart;
    t.prerempli = -1;
    if (Ecart == 1 || Ecart == 2) {
        t.labels = Ecart == 1 ? Colonnes + entre(1, 3) : entre(1, Colonnes - 1);
        if (t.labels == 1) {
            t.rep = TTypeRepQuali::tqUneSeule;
            t.compte = 1;
        } else
            TireReponses(t, g);
        // A narrower row is drawn: an answer of its own filled in now and
        // then.
        if (Ecart == 2 && entre(0, 2) == 0)
            t.prerempli = entre(0, t.labels - 1);
    } else if (Ecart == 4) {
        t.ordonnee = true;
        t.rep = TTypeRepQuali::tqIllimite;
        t.compte = entre(2, t.labels);
    }
}

// Rows that cannot stand in their table's grid: a narrower one does.
bool HorsGrille(const Tiree& t)
{
    return t.ecart > 0 && t.ecart != 2;
}

// The start of the message refusing the table of row `Rang` (0-based) of
// the study, the question it names being its (Rang + 1)th.
QString RefusTableau(const std::vector<Tiree>& Tirees, size_t Rang)
{
    return QStringLiteral("La question %1 « Question %1 » ne tient pas dans le tableau « Tableau %2 » : ")
        .arg(Rang + 1)
        .arg(Tirees[Rang].tableau + 1);
}

// The message refusing the layout of the study's first table that cannot
// be drawn (the table of a row of another kind names every question from
// that row to its end; another, its first row out of its grid); empty when
// every table can be.
QString RefusMiseEnPage(const std::vector<Tiree>& Tirees)
{
    for (size_t i = 0; i < Tirees.size(); ++i) {
        if (Tirees[i].tableau < 0 || (i > 0 && Tirees[i - 1].tableau == Tirees[i].tableau))
            continue;
        size_t fin = i;
        while (fin < Tirees.size() && Tirees[fin].tableau == Tirees[i].tableau)
            ++fin;
        for (size_t r = i; r < fin; ++r)
            if (Tirees[r].genre != 0) {
                QStringList noms;
                for (size_t n = r; n < fin; ++n)
                    noms << QStringLiteral("%1 « Question %1 »").arg(n + 1);
                const bool une = noms.size() == 1;
                const QString liste =
                    une ? noms.first()
                        : QStringList(noms.mid(0, noms.size() - 1)).join(QStringLiteral(", ")) +
                              QStringLiteral(" et ") + noms.last();
                return QStringLiteral(
                           "Le tableau « Tableau %1 » ne peut pas montrer %2 %3 : un tableau ne montre "
                           "que des questions du type de sa première, et la question %4 est d'un autre "
                           "type. %5 du tableau ou faites-en un tableau à part.")
                    .arg(QString::number(i + 1),
                         une ? QStringLiteral("la question") : QStringLiteral("les questions"), liste,
                         noms.first(), une ? QStringLiteral("Sortez-la") : QStringLiteral("Sortez-les"));
            }
        for (size_t r = i; r < fin; ++r)
            if (HorsGrille(Tirees[r]))
                return RefusTableau(Tirees, r);
    }
    return QString();
}

void AjouteQuestion(TLDVNode& Document, const Tiree& t, int n)
{
    if (t.genre == 1) {
        auto texte = CreateObjetDV<TDVTexte>(&Document);
        texte->SetLibelle(QStringLiteral("Question %1").arg(n));
        texte->SetNbCaracteres(12);
        Document.AddObjetDV(std::move(texte));
        return;
    }
    if (t.genre == 2) {
        auto nombre = CreateObjetDV<TDVQuanti>(&Document);
        nombre->SetLibelle(QStringLiteral("Question %1").arg(n));
        nombre->SetMax(999);
        Document.AddObjetDV(std::move(nombre));
        return;
    }
    // The rows of a table share their labels, the columns' headers, unless
    // the row is drawn with others.
    QStringList libelles;
    for (int k = 1; k <= t.labels; ++k)
        libelles << (t.tableau >= 0 && t.ecart != 3 ? QStringLiteral("Col%1x%2").arg(t.tableau).arg(k)
                                                    : QStringLiteral("Rep%1x%2").arg(n).arg(k));
    auto q = QualiEssai(&Document, QStringLiteral("Question %1").arg(n), libelles);
    q->SetRepQuali(t.rep);
    q->SetNbReponses(t.compte);
    q->SetOrdonnee(t.ordonnee);
    if (t.prerempli >= 0)
        if (auto* r = dynamic_cast<TDVReponse*>(q->Fils(t.prerempli)))
            r->SetRepondu(true);
    TPropAppliOMRQuali* jeu = JeuQuali(*q);
    jeu->SetOrdonnee(t.ordonnee);
    jeu->SetNombreDeColonnes(t.colonnes);
    jeu->Horizontal = t.travers;
    jeu->SetDispositionReponses(t.disposition);
    jeu->SetPositionLibelle(t.position);
    jeu->SetSensColGaucheDroite(t.sens);
    jeu->NumeroteReponse = t.numerote;
    Document.AddObjetDV(std::move(q));
}

// ---- the reader program, read from its file ------------------------------------------

// One field line of the reader program and the cells it reads, in the order
// it reads them.
struct Champ
{
    int page = 0;
    QString direction, ordre;
    int ligne = 0, colonne = 0;
    int marques = 0; // the most marks the field takes
    struct Cellule
    {
        int colonne, ligne;
        QChar code;
    };
    QList<Cellule> cellules;
};

QList<QByteArray> LignesFichier(const QString& Chemin)
{
    QFile f(Chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> l = f.readAll().split('\n');
    for (QByteArray& x : l)
        if (x.endsWith('\r'))
            x.chop(1);
    return l;
}

// The fields of the program, page by page ("LABEL 10" opens the first
// page, each later label below 100 the next one). Empty with a reason in
// `Faute` when the program cannot be read.
QList<Champ> LitProgramme(const QList<QByteArray>& Lignes, QString& Faute)
{
    std::map<int, QString> tables;
    const qsizetype definitions = Lignes.indexOf("@DEFINITION");
    if (definitions < 0) {
        Faute = QStringLiteral("no @DEFINITION");
        return {};
    }
    for (qsizetype i = definitions; i + 1 < Lignes.size(); ++i)
        if (Lignes.at(i).startsWith("TABLEA ") && Lignes.at(i).endsWith(",*"))
            tables[Lignes.at(i).mid(7, Lignes.at(i).size() - 9).toInt()] =
                QString::fromLatin1(Lignes.at(i + 1));
    QList<Champ> champs;
    int page = -1;
    for (qsizetype i = Lignes.indexOf("@PROGRAM"); i >= 0 && i < definitions; ++i) {
        const QByteArray& l = Lignes.at(i);
        if (l.startsWith("LABEL ")) {
            const int label = l.mid(6).toInt();
            if (label >= 100)
                break;
            page = label - 10;
            continue;
        }
        if (!l.startsWith("FIELDXY 0 1 "))
            continue;
        const QList<QByteArray> t = l.split(' ');
        if (t.size() != 16 || page < 0) {
            Faute = QStringLiteral("unreadable line ") + QString::fromLatin1(l);
            return {};
        }
        Champ c;
        c.page = page;
        c.ligne = t.at(3).toInt();
        c.colonne = t.at(4).toInt();
        const int a = t.at(5).toInt();
        c.direction = QString::fromLatin1(t.at(9));
        c.ordre = QString::fromLatin1(t.at(10));
        c.marques = t.at(13).toInt();
        const int d = t.at(14).toInt();
        const auto table = tables.find(t.at(7).toInt());
        if (table == tables.end()) {
            Faute = QStringLiteral("no table for ") + QString::fromLatin1(l);
            return {};
        }
        const QString& codes = table->second;
        // On a front page the reader's columns count from the right edge:
        // moving right is going down in number.
        if (c.direction == QLatin1String("VER") && c.ordre == QLatin1String("RIGHT")) {
            if (codes.size() != qsizetype(a) * d) {
                Faute = QStringLiteral("table of %1 codes for %2 x %3 cells").arg(codes.size()).arg(a).arg(d);
                return {};
            }
            for (int co = 0; co < a; ++co)
                for (int ro = 0; ro < d; ++ro)
                    c.cellules.append({c.colonne - co, c.ligne + ro, codes.at(co * d + ro)});
        } else if (c.direction == QLatin1String("VER")) {
            for (int i = 0; i < codes.size(); ++i)
                c.cellules.append({c.colonne, c.ligne + i, codes.at(i)});
        } else {
            for (int i = 0; i < codes.size(); ++i)
                c.cellules.append({c.colonne - i, c.ligne, codes.at(i)});
        }
        champs.append(c);
    }
    return champs;
}

// The fields of each question, in the program's order: a closed question
// reads its answers in one field down its columns; a ranked one reads one
// field per rank, each down one column from the same first row; a row of a
// table of questions reads its answers in one field across the row.
QList<QList<Champ>> ChampsParQuestion(const QList<Champ>& Champs)
{
    QList<QList<Champ>> res;
    for (const Champ& c : Champs) {
        const bool rang = c.direction == QLatin1String("VER") && c.ordre == QLatin1String("DOWN");
        if (rang && !res.isEmpty()) {
            const Champ& avant = res.last().last();
            if (avant.ordre == QLatin1String("DOWN") && avant.page == c.page && avant.ligne == c.ligne) {
                res.last().append(c);
                continue;
            }
        }
        res.append({c});
    }
    return res;
}

// ---- the sheet ----------------------------------------------------------------------

// Pages are kept in grey levels, one byte a dot.
bool Encre(const QImage& Image, int x, int y)
{
    return Image.rect().contains(x, y) && Image.constScanLine(y)[x] < 128;
}

// A box found in a reader cell of the printed sheet: its outline's inner
// edges in pixels, and whether it is filled.
struct Boite
{
    bool trouvee = false;
    int gauche = 0, haut = 0, droite = 0, bas = 0;
    bool pleine = false;
};

// The left edge of the reader column and the top of the reader row of a
// front page, in hundredths of a millimetre.
qint32 GaucheCellule(const TPageAvecPb& Page, int Colonne)
{
    return Page.TailleHorizontalReel() - Page.MargeDroiteIMP() - Page.WidthRectAUR() -
           (Colonne - 1) * Page.IncX();
}

qint32 HautCellule(const TPageAvecPb& Page, int Ligne)
{
    return Page.MargeHaut() + (Ligne - 1) * Page.IncY();
}

// Looks in the reader cell (column from the right edge, row from the top
// margin) for a rectangle outline: two long rows of ink and two long
// columns of ink between them. The page's dot (x, y) is the image's dot
// (x, y) + Decalage: a sheet printed with the printer's offset, or a band
// of it.
Boite BoiteDansCellule(const QImage& Image, const TPageAvecPb& Page, int Colonne, int Ligne,
                       QPoint Decalage = QPoint())
{
    Boite b;
    const qint32 gauche = GaucheCellule(Page, Colonne);
    const qint32 haut = HautCellule(Page, Ligne);
    const int x0 = CentiemeVersPixel(gauche, kDpi) - 3 + Decalage.x();
    const int x1 = CentiemeVersPixel(gauche + Page.IncX() - 100, kDpi) + Decalage.x();
    // A square box stands over its row's foot by a little.
    const int y0 = CentiemeVersPixel(haut, kDpi) - 15 + Decalage.y();
    const int y1 = CentiemeVersPixel(haut + Page.IncY(), kDpi) + 15 + Decalage.y();
    // Rows holding a run of ink as wide as a box, read a line at a time:
    // every cell of a sheet is looked at.
    QList<int> rangees;
    const int xa = qMax(x0, 0), xb = qMin(x1, Image.width() - 1);
    for (int y = qMax(y0, 0); y <= y1 && y < Image.height(); ++y) {
        const uchar* ligne = Image.constScanLine(y);
        int run = 0, plus = 0;
        for (int x = xa; x <= xb; ++x) {
            run = ligne[x] < 128 ? run + 1 : 0;
            plus = qMax(plus, run);
        }
        if (plus >= 50)
            rangees.append(y);
    }
    if (rangees.size() < 2 || rangees.last() - rangees.first() < 15)
        return b;
    const int t = rangees.first(), u = rangees.last();
    QList<int> colonnes;
    for (int x = x0; x <= x1; ++x) {
        int n = 0;
        for (int y = t; y <= u; ++y)
            n += Encre(Image, x, y) ? 1 : 0;
        if (n >= (u - t + 1) * 9 / 10)
            colonnes.append(x);
    }
    if (colonnes.size() < 2 || colonnes.last() - colonnes.first() < 30)
        return b;
    b.trouvee = true;
    // Inside the outline's strokes.
    int g = colonnes.first(), d = colonnes.last(), h = t, s = u;
    while (g < d && Encre(Image, g, (h + s) / 2) && g - colonnes.first() < 12)
        ++g;
    while (d > g && Encre(Image, d, (h + s) / 2) && colonnes.last() - d < 12)
        --d;
    while (h < s && Encre(Image, (g + d) / 2, h) && h - t < 12)
        ++h;
    while (s > h && Encre(Image, (g + d) / 2, s) && u - s < 12)
        --s;
    b.gauche = g + 2;
    b.droite = d - 2;
    b.haut = h + 2;
    b.bas = s - 2;
    int encre = 0, total = 0;
    for (int y = b.haut; y <= b.bas; ++y)
        for (int x = b.gauche; x <= b.droite; ++x) {
            ++total;
            encre += Encre(Image, x, y) ? 1 : 0;
        }
    b.pleine = total > 0 && encre * 2 > total;
    return b;
}

// A pencil mark: the inside of the box filled.
void Marque(QImage& Image, const Boite& B)
{
    for (int y = B.haut; y <= B.bas; ++y)
        for (int x = B.gauche; x <= B.droite; ++x)
            Image.scanLine(y)[x] = 0;
}

// What the reader sends for one field: the codes of the filled boxes in the
// order it reads its cells, no more than the field takes.
QString LitChamp(const Champ& C, const QImage& Image, const TPageAvecPb& Page, QPoint Decalage = QPoint())
{
    QString lu;
    for (const Champ::Cellule& c : C.cellules)
        if (c.code != u'*' && BoiteDansCellule(Image, Page, c.colonne, c.ligne, Decalage).pleine &&
            lu.size() < C.marques)
            lu.append(c.code);
    return lu;
}

// ---- the layout ----------------------------------------------------------------------

// The document's closed question of rank `Rang` (0-based); its answers stand
// in the document after it.
TDVQuali* Question(const TLDVNode& Document, int Rang)
{
    int n = 0;
    for (int i = 0; i < Document.Count(); ++i)
        if (auto* q = dynamic_cast<TDVQuali*>(Document.GetObjetDV(i)); q && n++ == Rang)
            return q;
    return nullptr;
}

class MarquesQuali : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSurveyModelClasses();
        RegisterSurveyDocumentClasses();
        RegistreClassesObjetsDV();
        EnregistreDessins();
        ASSERT_TRUE(dossier.isValid());
        dossier.setAutoRemove(qEnvironmentVariableIsEmpty("SAISIE_GARDE"));
    }

    // Laid out through the document's own layout on reader-grid pages.
    static void MetEnPage(TLDVNode& Document, TGPageListConception& Pages)
    {
        auto* omr = dynamic_cast<TOptionDocOMR*>(Document.ParametresOMR());
        ASSERT_NE(omr, nullptr);
        omr->ConteneurDesPages = &Pages;
        // Front pages only: the reader's columns count from the right edge.
        omr->OptionsOMR().RectoVerso = false;
        const auto surGrille = [&Pages](qint32 p) {
            if (p >= 0 && p < Pages.Count())
                Pages.DonnePageIdx(p)->SetRespectDistanceOMR(true);
        };
        omr->OnInitConteneurDePage = [surGrille](TObject*) { surGrille(0); };
        omr->OnNouvellePage = surGrille;
        bool modif = true;
        qint32 section = 0;
        omr->GenereDessin(modif, section);
    }

    // Every page painted at 600 dpi into an A4 PDF without margins, then
    // rasterised page by page.
    QList<QImage> Imprime(TGPageListConception& Pages, const QString& Nom)
    {
        const QString pdf = dossier.filePath(Nom + QStringLiteral(".pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(kDpi);
            writer.setPageLayout(
                QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter painter(&writer);
            TCanvas canvas(painter);
            TMarlCanvas cv(&canvas);
            for (qint32 p = 0; p < Pages.Count(); ++p) {
                if (p > 0)
                    writer.newPage();
                Pages.DonnePageIdx(p)->DessineDessins(cv, kDpi, 0, 0, TRect{0, 0, 4961, 7016});
            }
        }
        QList<QImage> images;
        for (qint32 p = 0; p < Pages.Count(); ++p) {
            const QString base = dossier.filePath(QStringLiteral("%1-%2").arg(Nom).arg(p + 1));
            const QString erreur =
                LanceOutil(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                            QStringLiteral("-f"), QString::number(p + 1), QStringLiteral("-l"),
                            QString::number(p + 1), QStringLiteral("-singlefile"), pdf, base});
            EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
            // A grey map: pdftoppm writes it ten times faster than a PNG.
            // Read in colour, a page at 600 dpi passes the default limit.
            QImageReader::setAllocationLimit(256);
            QImageReader lecteur(base + QStringLiteral(".pgm"));
            images.append(lecteur.read().convertToFormat(QImage::Format_Grayscale8));
            EXPECT_FALSE(images.last().isNull()) << lecteur.errorString().toStdString();
            QFile::remove(base + QStringLiteral(".pgm"));
        }
        return images;
    }

    QTemporaryDir dossier;
};

} // namespace

TEST_F(MarquesQuali, EveryQuestionTakesOnPaperTheMarksDataEntryTakes)
{
    SKIP_SANS_OUTIL("pdftoppm");
    const quint64 graine = tirage::Graine(125);
    const int tours = tirage::Tours(12);
    tirage::Annonce(graine, tours);
    int questionsVues = 0, marquesLues = 0, tablesRefusees = 0, lignesCoupees = 0, coupeesRouvertes = 0,
        lignesVidees = 0;
    for (int tour = 0; tour < tours; ++tour) {
        std::mt19937 g(tirage::Germe32(graine + quint64(tour)));
        SCOPED_TRACE(tirage::Rejoue(graine + quint64(tour)));
        // The issue's own questions head the first study: any number of 5
        // answers keeping 1, any number of 6 keeping 2, ranked any number
        // of 5 keeping 3.
        std::vector<Tiree> tirees;
        if (tour == 0) {
            Tiree a;
            a.labels = 5;
            a.rep = TTypeRepQuali::tqIllimite;
            Tiree b = a;
            b.labels = 6;
            b.compte = 2;
            Tiree c = a;
            c.compte = 3;
            c.ordonnee = true;
            tirees = {a, b, c};
            // A table of questions keeping 2 and 3 of 3 answers, as drawn,
            // swapped by the document, by the drawing and by both.
            for (int echange = 0; echange <= 3; ++echange) {
                const int premiere = int(tirees.size());
                for (int compte : {2, 3}) {
                    Tiree r;
                    r.tableau = premiere;
                    r.labels = 3;
                    r.rep = TTypeRepQuali::tqIllimite;
                    r.compte = compte;
                    r.inversion = (echange & 1) != 0;
                    r.inverse = (echange & 2) != 0;
                    // Both rows give answer 2, filled in beforehand: two
                    // questions, one answer. An inserted text between them.
                    r.prerempli = 1;
                    r.texteAvant = compte == 3;
                    tirees.push_back(r);
                }
                // A row of 2 answers under the grid's 3 columns: its own two
                // boxes, the third cell empty and unread.
                Tiree etroite = tirees.back();
                etroite.labels = 2;
                etroite.compte = 2;
                etroite.texteAvant = false;
                etroite.ecart = 2;
                tirees.push_back(etroite);
            }
            // Tables whose rows lose answers once drawn, in every
            // orientation: a first row of 5 cut to 4, a row of 3 with its
            // third answer filled in beforehand cut to one, and now and
            // then a row of 4 cut to 1.
            for (int echange = 0; echange <= 3; ++echange) {
                const int premiere = int(tirees.size());
                for (int labels : {5, 4, 3}) {
                    Tiree r;
                    r.tableau = premiere;
                    r.labels = labels;
                    r.rep = labels == 4 ? TTypeRepQuali::tqlimite : TTypeRepQuali::tqIllimite;
                    r.compte = labels == 5 ? 2 : labels == 4 ? 3 : 3;
                    r.inversion = (echange & 1) != 0;
                    r.inverse = (echange & 2) != 0;
                    r.ecart = labels < 5 ? 2 : 0;
                    r.prerempli = labels == 3 ? 2 : -1;
                    r.coupe = labels == 5 ? 4 : labels == 3 ? 1 : echange % 2 == 1 ? 1 : -1;
                    tirees.push_back(r);
                }
            }
        }
        const int n = std::uniform_int_distribution<int>(4, 7)(g);
        while (int(tirees.size()) < n) {
            // Now and then a table of questions: 2 to 5 rows of closed
            // questions sharing 2 to 6 answer columns.
            if (std::uniform_int_distribution<int>(0, 3)(g) > 0) {
                tirees.push_back(Tire(g));
                continue;
            }
            const int lignes = std::uniform_int_distribution<int>(2, 5)(g);
            const int colonnes = std::uniform_int_distribution<int>(2, 6)(g);
            const int echange = std::uniform_int_distribution<int>(0, 3)(g);
            for (int l = 0; l < lignes; ++l) {
                Tiree t;
                t.tableau = int(tirees.size());
                t.labels = colonnes;
                t.inversion = (echange & 1) != 0;
                t.inverse = (echange & 2) != 0;
                TireReponses(t, g);
                if (std::uniform_int_distribution<int>(0, 2)(g) == 0)
                    t.prerempli = std::uniform_int_distribution<int>(0, colonnes - 1)(g);
                t.texteAvant = l > 0 && std::uniform_int_distribution<int>(0, 3)(g) == 0;
                tirees.push_back(t);
            }
            // Rows of one table keep its number: the first row's index.
            for (size_t r = tirees.size() - size_t(lignes); r < tirees.size(); ++r)
                tirees[r].tableau = int(tirees.size()) - lignes;
            // Now and then rows with fewer answers than the first, drawn in
            // its leading columns.
            for (int l = 1; l < lignes; ++l)
                if (colonnes > 2 && std::uniform_int_distribution<int>(0, 3)(g) == 0)
                    Ecarte(tirees[tirees.size() - size_t(lignes) + size_t(l)], 2, colonnes, g);
            // Now and then a row that cannot stand in the grid: more answers
            // than the first row, other labels, or ranked (the first row
            // too); or one more narrower row.
            if (std::uniform_int_distribution<int>(0, 4)(g) == 0) {
                const int ecart = std::uniform_int_distribution<int>(1, 4)(g);
                const int l = std::uniform_int_distribution<int>(ecart == 4 ? 0 : 1, lignes - 1)(g);
                Ecarte(tirees[tirees.size() - size_t(lignes) + size_t(l)], ecart, colonnes, g);
            }
            // Now and then a row loses answers once the table is drawn: any
            // count down to none, the first row keeping at least the
            // answers of every other row.
            if (std::uniform_int_distribution<int>(0, 2)(g) == 0) {
                const size_t debut = tirees.size() - size_t(lignes);
                const int l = std::uniform_int_distribution<int>(0, lignes - 1)(g);
                Tiree& coupee = tirees[debut + size_t(l)];
                int plancher = 0;
                if (l == 0) {
                    for (int autre = 1; autre < lignes; ++autre)
                        plancher = qMax(plancher, tirees[debut + size_t(autre)].labels);
                    plancher = qMax(plancher, 1);
                }
                if (plancher < coupee.labels)
                    coupee.coupe = std::uniform_int_distribution<int>(plancher, coupee.labels - 1)(g);
            }
            // Now and then a row after the first is an open text or a
            // number: the table's run of closed questions ends there.
            if (std::uniform_int_distribution<int>(0, 5)(g) == 0) {
                Tiree& autre = tirees[tirees.size() - size_t(lignes) +
                                      size_t(std::uniform_int_distribution<int>(1, lignes - 1)(g))];
                autre.genre = std::uniform_int_distribution<int>(1, 2)(g);
                autre.ecart = 0;
                autre.coupe = -1;
                autre.prerempli = -1;
            }
        }
        std::ostringstream etude;
        for (size_t i = 0; i < tirees.size(); ++i)
            etude << "  " << i + 1 << ". " << Decrit(tirees[i]) << "\n";
        SCOPED_TRACE(etude.str());

        const QString nom = QStringLiteral("ETUDE%1").arg(tour);
        TLDVNode cree;
        const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
        cree.SetFichier(fichier);
        for (size_t i = 0; i < tirees.size(); ++i) {
            const int tableau = tirees[i].tableau;
            if (tableau >= 0 && (i == 0 || tirees[i - 1].tableau != tableau)) {
                auto debut = CreateObjetDV<TDVDebTableau>(&cree);
                debut->SetTitreTab(QStringLiteral("Tableau %1").arg(i + 1));
                debut->InversionLigneColonne = tirees[i].inversion;
                auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR());
                ASSERT_NE(jeu, nullptr);
                jeu->Inverse = tirees[i].inverse;
                cree.AddObjetDV(std::move(debut));
            }
            if (tirees[i].texteAvant) {
                auto texte = CreateObjetDV<TDVInsertTexte>(&cree);
                texte->SetLibelle(QStringLiteral("Texte %1").arg(i + 1));
                cree.AddObjetDV(std::move(texte));
            }
            AjouteQuestion(cree, tirees[i], int(i) + 1);
            if (tableau >= 0 && (i + 1 == tirees.size() || tirees[i + 1].tableau != tableau))
                cree.AddObjetDV(CreateObjetDV<TDVFinTableau>(&cree));
        }
        cree.AddObjetDV(CreateObjetDV<TDVReponse>(&cree));
        // Every other study is laid out as saved and opened again, as the
        // documents of earlier sessions are.
        TLDVNode relu;
        TLDVNode& dessine = tour % 2 == 0 ? cree : relu;
        if (tour % 2 == 1) {
            ASSERT_TRUE(cree.SaveToFile(fichier, false, false, dossier.path()));
            ASSERT_TRUE(relu.LoadFromFile(fichier, false, false));
        }
        TPanelPtbx panneau;
        panneau.resize(794, 1123);
        TGPageListConception premieres{QDir::tempPath()};
        premieres.SetWhereToDraw(&panneau);
        MetEnPage(dessine, premieres);
        ASSERT_GE(premieres.Count(), 1);
        // The same document saved with automatic layout off and opened
        // again: its layout is rebuilt from the drawings it stored.
        TLDVNode rouvert;
        TPanelPtbx panneauRouvert;
        panneauRouvert.resize(794, 1123);
        TGPageListConception rouvertes{QDir::tempPath()};
        rouvertes.SetWhereToDraw(&panneauRouvert);
        const auto rouvre = [&] {
            dynamic_cast<TOptionDocOMR*>(dessine.ParametresOMR())->SetMiseEnPageAuto(false);
            if (!dessine.SaveToFile(fichier, false, false, dossier.path()) ||
                !rouvert.LoadFromFile(fichier, false, false))
                return false;
            // The layout meets a question it cannot draw as the first one
            // did: it goes on with the rest of the form.
            EXPECT_NO_THROW(MetEnPage(rouvert, rouvertes));
            return rouvertes.Count() >= 1;
        };
        // None of the reader files is written, and each refusal names what
        // refuses it.
        const auto refuseTout =
            [&](const QString& refus, TLDVNode& Document, TGPageListConception& Pages, const char* Quand) {
                SCOPED_TRACE(Quand);
                EXPECT_TRUE(DefautDeLecture(Pages).startsWith(refus)) << DefautDeLecture(Pages).toStdString();
                auto* omr = dynamic_cast<TOptionDocOMR*>(Document.ParametresOMR());
                const std::pair<const char*, std::function<void()>> ecrivains[] = {
                    {".AUR", [&] { omr->GenereAUR(&Pages, false); }},
                    {".MAX", [&] { omr->GenereMAX(&Pages, false); }},
                    {".SCA", [&] { omr->GenereSCA(false); }}};
                for (const auto& [extension, ecrit] : ecrivains) {
                    try {
                        ecrit();
                        ADD_FAILURE() << extension << " written";
                    } catch (const Exception& e) {
                        EXPECT_TRUE(e.Message().startsWith(refus)) << e.Message().toStdString();
                    }
                    EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QString::fromLatin1(extension))))
                        << extension;
                }
            };
        // A table with a row that cannot stand in its grid, or a row of
        // another kind, is refused at layout, named by that row (or by the
        // questions it would leave off), laid out at once or opened again
        // without automatic layout.
        if (const QString refus = RefusMiseEnPage(tirees); !refus.isEmpty()) {
            refuseTout(refus, dessine, premieres, "laid out");
            ASSERT_TRUE(rouvre());
            refuseTout(refus, rouvert, rouvertes, "opened again without automatic layout");
            ++tablesRefusees;
            continue;
        }
        // Rows cut once their table is drawn, the drawing kept; every other
        // study is then saved with automatic layout off and opened again, its
        // drawings rebuilt from what they stored. Either way each row is
        // read, and printed, over the answers its question has now.
        bool coupes = false;
        for (size_t i = 0; i < tirees.size(); ++i) {
            Tiree& t = tirees[i];
            if (t.coupe < 0)
                continue;
            TDVQuali* q = Question(dessine, int(i));
            ASSERT_NE(q, nullptr);
            while (q->NbReponsesReelles() > t.coupe)
                dessine.Delete(dessine.IndexOfDVObjet(q->Fils(t.coupe)));
            t.labels = t.coupe;
            if (t.prerempli >= t.labels)
                t.prerempli = -1;
            coupes = true;
            ++lignesCoupees;
            coupeesRouvertes += tour % 2;
        }
        const bool rouverte = coupes && tour % 2 == 1;
        if (rouverte) {
            ASSERT_TRUE(rouvre());
        }
        TLDVNode& document = rouverte ? rouvert : dessine;
        TGPageListConception& pages = rouverte ? rouvertes : premieres;
        auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
        // A row left without answers would have no field, and the marks of
        // every question after it would be read as the question's before:
        // the first one refuses the reader files, named.
        const auto videe =
            std::find_if(tirees.begin(), tirees.end(), [](const Tiree& t) { return t.coupe == 0; });
        if (videe != tirees.end()) {
            const QString refus =
                QStringLiteral("Le tableau « Tableau %1 » a changé depuis sa mise en page : la question %2 « "
                               "Question %2 » "
                               "n'a plus aucune réponse, sa mise en page lui en donne ")
                    .arg(QString::number(videe->tableau + 1), QString::number(videe - tirees.begin() + 1));
            refuseTout(refus, document, pages, "a row left without answers");
            ++lignesVidees;
            continue;
        }
        try {
            omr->GenereAUR(&pages, false);
        } catch (const Exception& e) {
            FAIL() << "reader files refused: " << e.Message().toStdString();
        }
        QString faute;
        const QList<Champ> champs =
            LitProgramme(LignesFichier(dossier.filePath(nom + QStringLiteral(".AUR"))), faute);
        ASSERT_TRUE(faute.isEmpty()) << faute.toStdString();
        const QList<QList<Champ>> parQuestion = ChampsParQuestion(champs);
        // One field, or one per rank, for each question, in the document's
        // order, whichever way a table is drawn.
        ASSERT_EQ(parQuestion.size(), qsizetype(tirees.size()));
        QList<QImage> images = Imprime(pages, nom);
        ASSERT_EQ(images.size(), pages.Count());

        // Every box on the sheet is read by a field of the program: a mark in
        // a box no field reads would be lost. Each reader cell of each page
        // is looked at on the image; a filled box seen again from the next
        // cell (its ink reaches into it) is the read box itself.
        std::set<std::tuple<int, int, int>> lues;
        for (const Champ& c : champs)
            for (const Champ::Cellule& cel : c.cellules)
                if (cel.code != u'*')
                    lues.insert({c.page, cel.colonne, cel.ligne});
        for (int p = 0; p < int(images.size()); ++p) {
            const TPageAvecPb& feuille = *pages.DonnePageIdx(p);
            const int lignes =
                (feuille.TailleVerticalReel() - feuille.MargeHaut() - feuille.MargeBas()) / feuille.IncY();
            QList<QPoint> centresLus;
            QList<std::pair<QPoint, QPoint>> autres; // a box's centre, and its cell
            for (int col = 1; col <= feuille.NbMarque(); ++col)
                for (int lig = 1; lig <= lignes; ++lig) {
                    const Boite b = BoiteDansCellule(images[p], feuille, col, lig);
                    // A filled box whose edge reaches into this cell is
                    // seen as an outline without inside.
                    if (!b.trouvee || b.droite - b.gauche < 10 || b.bas - b.haut < 10)
                        continue;
                    const QPoint centre((b.gauche + b.droite) / 2, (b.haut + b.bas) / 2);
                    if (lues.count({p, col, lig}) != 0)
                        centresLus.append(centre);
                    else
                        autres.append({centre, QPoint(col, lig)});
                }
            for (const auto& [centre, cellule] : std::as_const(autres)) {
                const bool memeBoite =
                    std::any_of(centresLus.cbegin(), centresLus.cend(),
                                [&](const QPoint& c) { return (c - centre).manhattanLength() <= 20; });
                if (!memeBoite)
                    ADD_FAILURE() << "page " << p + 1 << ": a box printed in column " << cellule.x()
                                  << ", row " << cellule.y() << " that no field reads";
            }
        }

        qsizetype suivant = 0;
        for (size_t i = 0; i < tirees.size(); ++i) {
            const Tiree& t = tirees[i];
            SCOPED_TRACE(QStringLiteral("question %1").arg(i + 1).toStdString());
            const QList<Champ>& siens = parQuestion.at(suivant++);
            ++questionsVues;
            // What data entry takes: the classic question the document makes.
            TDVQuali* element = Question(document, int(i));
            ASSERT_NE(element, nullptr);
            std::unique_ptr<TVultarQuestion> classique(element->GetVultarQuestion());
            auto* quali = dynamic_cast<TvultarQuali*>(classique.get());
            ASSERT_NE(quali, nullptr);
            const int prises = qMin<int>(quali->NbrRep, t.labels);
            const int page = siens.first().page;
            ASSERT_LT(page, images.size());
            QImage& image = images[page];
            const TPageAvecPb& feuille = *pages.DonnePageIdx(page);

            // Declared: one field taking the marks, or one field per rank.
            const int declarees = t.ordonnee ? int(siens.size()) : siens.first().marques;
            // A limit above the answers left after a cut takes them all.
            EXPECT_EQ(declarees, prises) << "marks the reader program takes";

            // Every cell the program reads holds a printed box; the codes are
            // the question's answers, once each per field.
            std::map<QChar, QList<Boite>> boitesParCode;
            for (const Champ& c : siens) {
                EXPECT_EQ(c.page, page);
                QString vus;
                for (const Champ::Cellule& cel : c.cellules) {
                    if (cel.code == u'*')
                        continue;
                    const Boite b = BoiteDansCellule(image, feuille, cel.colonne, cel.ligne);
                    EXPECT_TRUE(b.trouvee)
                        << "no box printed in column " << cel.colonne << ", row " << cel.ligne;
                    EXPECT_EQ(b.pleine, kCodes.indexOf(cel.code) == t.prerempli)
                        << "box of answer " << kCodes.indexOf(cel.code) + 1 << " printed "
                        << (b.pleine ? "filled" : "empty");
                    boitesParCode[cel.code].append(b);
                    vus.append(cel.code);
                }
                std::sort(vus.begin(), vus.end());
                EXPECT_EQ(vus, kCodes.left(t.labels));
            }
            // Counted on the sheet: the boxes of each answer's row of a
            // ranked question, one per rank column.
            if (t.ordonnee) {
                for (const Champ::Cellule& cel : siens.first().cellules) {
                    if (cel.code == u'*')
                        continue;
                    int colonnes = 0;
                    for (int col = 1; col <= feuille.NbMarque(); ++col)
                        colonnes += BoiteDansCellule(image, feuille, col, cel.ligne).trouvee ? 1 : 0;
                    EXPECT_EQ(colonnes, prises) << "rank columns on the sheet, row " << cel.ligne;
                }
            }

            // The respondent marks as many answers as data entry takes (fewer
            // now and then), ranked in turn; the reader reads them back.
            std::vector<int> reponses(size_t(t.labels));
            for (int k = 0; k < t.labels; ++k)
                reponses[size_t(k)] = k + 1;
            std::shuffle(reponses.begin(), reponses.end(), g);
            // An answer filled in beforehand is one of the respondent's.
            if (t.prerempli >= 0)
                std::iter_swap(reponses.begin(),
                               std::find(reponses.begin(), reponses.end(), t.prerempli + 1));
            const int m = std::uniform_int_distribution<int>(0, 2)(g) == 0
                              ? std::uniform_int_distribution<int>(1, prises)(g)
                              : prises;
            reponses.resize(size_t(m));
            bool posees = true;
            for (int r = 0; r < m; ++r) {
                const QChar code = kCodes.at(reponses[size_t(r)] - 1);
                const QList<Boite>& boites = boitesParCode[code];
                // A ranked answer's box at rank r + 1 is the one read by the
                // question's field of that rank.
                const int rang = t.ordonnee ? r : 0;
                if (rang >= boites.size()) {
                    posees = false;
                    ADD_FAILURE() << "no box for answer " << reponses[size_t(r)] << " at rank " << r + 1;
                    continue;
                }
                Marque(image, boites.at(rang));
            }
            if (!posees)
                continue;
            QString lu;
            for (const Champ& c : siens)
                lu += LitChamp(c, image, feuille);
            std::vector<int> lues;
            for (QChar c : std::as_const(lu))
                lues.push_back(int(kCodes.indexOf(c)) + 1);
            std::vector<int> attendues = reponses;
            if (!t.ordonnee) {
                std::sort(attendues.begin(), attendues.end());
                std::sort(lues.begin(), lues.end());
            }
            EXPECT_EQ(lues, attendues) << "answers read back from the marks";
            // Data entry takes what was read: no more answers than it takes,
            // each one it holds answered.
            EXPECT_LE(lues.size(), size_t(quali->NbrRep));
            marquesLues += int(lues.size());
        }
    }
    std::printf(
        "%d questions, %d marks read back, %d studies refused for a row out of its table or of another "
        "kind, %d rows cut once drawn (%d read from the layout opened again), %d studies refused for a row "
        "left without answers\n",
        questionsVues, marquesLues, tablesRefusees, lignesCoupees, coupeesRouvertes, lignesVidees);
}

// A ranked question takes one column of boxes per rank, as many as data
// entry takes answers: ranks that cannot stand in the width the layout
// leaves it (a column of a section, the page) make the layout refuse the
// question, named; the reader files and the print are refused with that
// message. The other questions are drawn. Before, such a question was drawn
// with the ranks of the count it kept, and read one answer.
TEST_F(MarquesQuali, RanksThatCannotStandAreToldNotDrawnShort)
{
    struct Cas
    {
        const char* nom;
        int colonnesSection; // 0: no section
        int labels;
        const char* fichier;
    };
    for (const Cas& c :
         {Cas{"a column of a section of two", 2, 18, "SECTION"}, Cas{"the page", 0, 40, "PAGE"}}) {
        SCOPED_TRACE(c.nom);
        TLDVNode document;
        const QString fichier = QString::fromLatin1(c.fichier);
        document.SetFichier(dossier.filePath(fichier + QStringLiteral(".dvs")));
        if (c.colonnesSection > 0) {
            auto debut = CreateObjetDV<TDVDebSection>(&document);
            debut->NbCol = c.colonnesSection;
            document.AddObjetDV(std::move(debut));
        }
        Tiree classee;
        classee.labels = c.labels;
        classee.rep = TTypeRepQuali::tqIllimite;
        classee.ordonnee = true;
        Tiree simple;
        simple.labels = 3;
        AjouteQuestion(document, simple, 1);
        AjouteQuestion(document, classee, 2);
        AjouteQuestion(document, simple, 3);
        if (c.colonnesSection > 0)
            document.AddObjetDV(CreateObjetDV<TDVFinSection>(&document));
        document.AddObjetDV(CreateObjetDV<TDVReponse>(&document));
        TPanelPtbx panneau;
        panneau.resize(794, 1123);
        TGPageListConception pages{QDir::tempPath()};
        pages.SetWhereToDraw(&panneau);
        MetEnPage(document, pages);
        ASSERT_GE(pages.Count(), 1);
        EXPECT_NE(JeuQuali(*Question(document, 0))->ObjetDessin(), nullptr);
        EXPECT_EQ(JeuQuali(*Question(document, 1))->ObjetDessin(), nullptr);
        EXPECT_NE(JeuQuali(*Question(document, 2))->ObjetDessin(), nullptr);
        const QString attendu =
            QStringLiteral("La question 2 « Question 2 » : ses %1 rangs ne tiennent pas dans "
                           "la largeur que la mise en page lui laisse.")
                .arg(c.labels);
        EXPECT_EQ(DefautDeLecture(pages).toStdString(), attendu.toStdString());
        auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
        try {
            omr->GenereAUR(&pages, false);
            ADD_FAILURE() << "reader program written";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(attendu)) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(dossier.filePath(fichier + QStringLiteral(".AUR"))));
    }
}

// A table's grid has one column per answer of its first closed question. A
// row with more answers (before: drawn with the first row's three boxes,
// its extra answers unmarkable), with the same count or fewer under other
// labels (marked under labels not its own) or ranked (its ranks lost)
// cannot stand in it, whichever way the table is swapped: the table is
// refused at layout, named by that row, the reader files and the print
// refused with its message; the questions beside it are drawn. A first
// row narrower than a later one leaves that one too wide. A row with fewer
// answers under the leading columns' labels stands in the grid (before:
// refused; before that, read back with codes it does not have): its reader
// field and its scanner group hold its own boxes and codes only. A row
// whose labels are edited once the table is drawn refuses the reader files
// alike.
TEST_F(MarquesQuali, TableRowsThatCannotStandInTheGridAreRefused)
{
    struct Cas
    {
        const char* nom;
        int ecart;
        bool premiere;  // the first row is the one that differs
        int labels;     // its answers
        int nommee;     // the question the refusal names
        QString raison; // empty: the table is drawn
    };
    const Cas cas[] = {
        {"a row wider than the first", 1, false, 5, 3,
         QStringLiteral("ses 5 réponses ne sont pas les 3 colonnes du tableau.")},
        {"a row narrower than the first", 2, false, 2, 0, QString()},
        {"a row of one answer", 2, false, 1, 0, QString()},
        {"a first row narrower than the next", 2, true, 2, 3,
         QStringLiteral("ses 3 réponses ne sont pas les 2 colonnes du tableau.")},
        {"a row of other labels", 3, false, 3, 3,
         QStringLiteral("sa réponse 1 « Rep3x1 » n'est pas la colonne « Col1x1 » du tableau.")},
        {"a narrower row of other labels", 3, false, 2, 3,
         QStringLiteral("sa réponse 1 « Rep3x1 » n'est pas la colonne « Col1x1 » du tableau.")},
        {"a ranked row", 4, false, 3, 3, QStringLiteral("ses rangs ne peuvent pas y être marqués.")},
        {"a ranked first row", 4, true, 3, 2, QStringLiteral("ses rangs ne peuvent pas y être marqués.")},
        // Nothing of it would be read: the reader files would go from the
        // question before it to the one after.
        {"a row without answers", 2, false, 0, 3, QStringLiteral("elle n'a aucune réponse à y marquer.")},
        {"a first row without answers", 2, true, 0, 2,
         QStringLiteral("elle n'a aucune réponse à y marquer.")},
    };
    for (int echange = 0; echange < 4; ++echange)
        for (const Cas& c : cas) {
            SCOPED_TRACE(
                QStringLiteral("%1, swapped %2").arg(QString::fromLatin1(c.nom)).arg(echange).toStdString());
            TLDVNode document;
            const QString nom =
                QStringLiteral("ECART%1%2%3%4").arg(echange).arg(c.ecart).arg(c.premiere).arg(c.labels);
            document.SetFichier(dossier.filePath(nom + QStringLiteral(".dvs")));
            Tiree simple;
            simple.labels = 3;
            AjouteQuestion(document, simple, 1);
            auto debut = CreateObjetDV<TDVDebTableau>(&document);
            debut->SetTitreTab(QStringLiteral("Tableau 2"));
            debut->InversionLigneColonne = (echange & 1) != 0;
            dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR())->Inverse = (echange & 2) != 0;
            // Each box's legend printed over it.
            dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR())->LegendeAllCoches = true;
            TDVDebTableau* tableau = debut.get();
            document.AddObjetDV(std::move(debut));
            Tiree lignes[2];
            for (Tiree& l : lignes) {
                l.tableau = 1;
                l.labels = 3;
                l.rep = TTypeRepQuali::tqIllimite;
                l.compte = 2;
            }
            Tiree& ecartee = lignes[c.premiere ? 0 : 1];
            ecartee.ecart = c.ecart;
            ecartee.labels = c.labels;
            if (c.labels <= 1) {
                ecartee.rep = TTypeRepQuali::tqUneSeule;
                ecartee.compte = 1;
            }
            if (c.ecart == 4)
                ecartee.ordonnee = true;
            AjouteQuestion(document, lignes[0], 2);
            AjouteQuestion(document, lignes[1], 3);
            document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
            AjouteQuestion(document, simple, 4);
            document.AddObjetDV(CreateObjetDV<TDVReponse>(&document));
            TPanelPtbx panneau;
            panneau.resize(794, 1123);
            TGPageListConception pages{QDir::tempPath()};
            pages.SetWhereToDraw(&panneau);
            MetEnPage(document, pages);
            ASSERT_GE(pages.Count(), 1);
            EXPECT_NE(JeuQuali(*Question(document, 0))->ObjetDessin(), nullptr);
            EXPECT_NE(JeuQuali(*Question(document, 3))->ObjetDessin(), nullptr);
            auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(tableau->PropAppliOMR());
            auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
            if (c.raison.isEmpty()) {
                // Drawn: each row read over its own boxes, with its own
                // codes and the marks data entry takes.
                EXPECT_EQ(DefautDeLecture(pages), QString());
                auto* dessin = dynamic_cast<TOMR_GTableau*>(jeu->ObjetDessin());
                ASSERT_NE(dessin, nullptr);
                try {
                    omr->GenereAUR(&pages, false);
                } catch (const Exception& e) {
                    FAIL() << "reader program refused: " << e.Message().toStdString();
                }
                QString faute;
                const QList<QList<Champ>> parQuestion = ChampsParQuestion(
                    LitProgramme(LignesFichier(dossier.filePath(nom + QStringLiteral(".AUR"))), faute));
                ASSERT_TRUE(faute.isEmpty()) << faute.toStdString();
                ASSERT_EQ(parQuestion.size(), 4);
                for (int r = 0; r < 2; ++r) {
                    SCOPED_TRACE(QStringLiteral("row %1").arg(r + 1).toStdString());
                    ASSERT_EQ(parQuestion.at(r + 1).size(), 1);
                    const Champ& champ = parQuestion.at(r + 1).first();
                    QString codes;
                    for (const Champ::Cellule& cel : champ.cellules)
                        if (cel.code != u'*')
                            codes.append(cel.code);
                    std::sort(codes.begin(), codes.end());
                    EXPECT_EQ(codes, kCodes.left(lignes[r].labels));
                    std::unique_ptr<TVultarQuestion> classique(
                        Question(document, r + 1)->GetVultarQuestion());
                    auto* quali = dynamic_cast<TvultarQuali*>(classique.get());
                    ASSERT_NE(quali, nullptr);
                    EXPECT_EQ(champ.marques, int(quali->NbrRep));
                    EXPECT_LE(champ.marques, lignes[r].labels);
                }
                // The scanner reads the same boxes, question by question.
                QStringList sca;
                dessin->DonneSCA(sca, 0, 0, 0, 0, false);
                QList<int> groupes{0};
                for (const QString& l : std::as_const(sca))
                    if (l == QStringLiteral("@END"))
                        groupes.append(0);
                    else if (l.contains(QLatin1Char(',')))
                        ++groupes.last();
                groupes.removeLast();
                EXPECT_EQ(groupes, (QList<int>{lignes[0].labels, lignes[1].labels}));
                // The scan's zones: the printed boxes only.
                TListRepDecodeScan zones;
                dessin->GetListeRep(zones);
                int boites = 0;
                for (int k = 0; k < zones.Count(); ++k)
                    boites += zones.GetItem(k)->LeRect.Right > zones.GetItem(k)->LeRect.Left ? 1 : 0;
                EXPECT_EQ(boites, lignes[0].labels + lignes[1].labels);
                // A legend over each printed box, none over an empty cell.
                int legendes = 0;
                for (qint32 k = 0; k < dessin->FilsCount(); ++k)
                    if (const auto* t = dynamic_cast<const TOMR_GTexte*>(dessin->GetFils(k));
                        t != nullptr && t->IsLegende && !t->Texte().isEmpty())
                        ++legendes;
                EXPECT_EQ(legendes, lignes[0].labels + lignes[1].labels);
                continue;
            }
            EXPECT_EQ(jeu->ObjetDessin(), nullptr);
            const QString attendu =
                QStringLiteral("La question %1 « Question %1 » ne tient pas dans le tableau « Tableau 2 » : ")
                    .arg(c.nommee) +
                c.raison;
            EXPECT_EQ(DefautDeLecture(pages).toStdString(), attendu.toStdString());
            try {
                omr->GenereAUR(&pages, false);
                ADD_FAILURE() << "reader program written";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().startsWith(attendu)) << e.Message().toStdString();
            }
            EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QStringLiteral(".AUR"))));
        }

    // Drawn with rows that stand, then a row's label edited: judged by what
    // the row was drawn for.
    TLDVNode document;
    document.SetFichier(dossier.filePath(QStringLiteral("EDITE.dvs")));
    document.AddObjetDV(CreateObjetDV<TDVDebTableau>(&document));
    dynamic_cast<TDVDebTableau*>(document.GetObjetDV(0))->SetTitreTab(QStringLiteral("Tableau 1"));
    Tiree ligne;
    ligne.tableau = 0;
    ligne.labels = 3;
    AjouteQuestion(document, ligne, 1);
    AjouteQuestion(document, ligne, 2);
    document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&document));
    document.AddObjetDV(CreateObjetDV<TDVReponse>(&document));
    TPanelPtbx panneau;
    panneau.resize(794, 1123);
    TGPageListConception pages{QDir::tempPath()};
    pages.SetWhereToDraw(&panneau);
    MetEnPage(document, pages);
    EXPECT_EQ(DefautDeLecture(pages), QString());
    Question(document, 1)->Fils(2)->SetLibelle(QStringLiteral("Autre"));
    const QString attendu = QStringLiteral(
        "Le tableau « Tableau 1 » a changé depuis sa mise en page : la réponse 3 de la question 2 "
        "« Question 2 » est maintenant « Autre », sa mise en page a été faite pour « Col0x3 ». "
        "Refaites la mise en page.");
    EXPECT_EQ(DefautDeLecture(pages).toStdString(), attendu.toStdString());
    auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
    EXPECT_THROW(omr->GenereAUR(&pages, false), Exception);
    EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("EDITE.AUR"))));
}

// A table's questions edited once it is drawn, its drawing kept in the
// session or rebuilt from the record the document stored (saved with
// automatic layout off and opened again), whichever way the table is
// swapped. A question that lost answers is read over those it has now,
// its cells past its last answer neither printed nor read (before: the
// reader program declared its deleted answers' codes, "12345" for a first
// row of 5 cut to 4); one that gained answers within the grid gets their
// boxes back. A question added or removed, one with more answers than the
// drawn cells, or one left without any answer (it would have no field,
// and every later mark would be read as the question's before) refuses
// the reader files until the table is laid out again, named.
TEST_F(MarquesQuali, TableRowsEditedOnceDrawnAreReadAsTheyStand)
{
    SKIP_SANS_OUTIL("pdftoppm");
    struct Cas
    {
        const char* nom;
        std::function<void(TLDVNode&)> edite;
        QList<int> reponses; // per row, the answers read; -1 for none
        QString refus;       // the reader files refused with this message
    };
    const auto coupe = [](TLDVNode& d, int Rang, int Garde) {
        TDVQuali* q = Question(d, Rang);
        while (q->NbReponsesReelles() > Garde)
            d.Delete(d.IndexOfDVObjet(q->Fils(Garde)));
    };
    const auto ajoute = [](TLDVNode& d, int Rang, const QString& Libelle) {
        TDVQuali* q = Question(d, Rang);
        auto reponse = CreateObjetDV<TDVReponse>(&d);
        reponse->SetLibelle(Libelle);
        d.InsertChild(d.IndexOfDVObjet(q->Fils(q->NbReponsesReelles())), std::move(reponse));
    };
    const Cas cas[] = {
        {"a first row of 5 cut to 4", [&](TLDVNode& d) { coupe(d, 0, 4); }, {4, 4, 3}, QString()},
        // No field for it: the marks of every question after it would be
        // read as the question's before.
        {"a row of 3 cut to none",
         [&](TLDVNode& d) { coupe(d, 2, 0); },
         {},
         QStringLiteral(
             "Le tableau « Tableau 1 » a changé depuis sa mise en page : la question 3 « Question 3 » "
             "n'a plus aucune réponse, sa mise en page lui en donne 3. Rendez-lui ses réponses ou "
             "sortez-la du tableau, puis refaites la mise en page.")},
        {"a row of 4 cut to 1", [&](TLDVNode& d) { coupe(d, 1, 1); }, {5, 1, 3}, QString()},
        {"a row of 3 given a fourth answer of the grid",
         [&](TLDVNode& d) { ajoute(d, 2, QStringLiteral("Col0x4")); },
         {5, 4, 4},
         QString()},
        {"a row deleted",
         [](TLDVNode& d) { d.Delete(d.IndexOfDVObjet(Question(d, 1))); },
         {},
         QStringLiteral(
             "Le tableau « Tableau 1 » a changé depuis sa mise en page : il a 2 questions, sa mise "
             "en page en montre 3. Refaites la mise en page.")},
        {"a first row of 5 given a sixth answer",
         [&](TLDVNode& d) { ajoute(d, 0, QStringLiteral("Col0x6")); },
         {},
         QStringLiteral("La question 1 « Question 1 » ne tient pas dans le tableau « Tableau 1 » : ses 6 "
                        "réponses ne sont pas les 5 colonnes de sa mise en page. Refaites la mise en page.")},
    };
    int k = 0;
    for (int echange = 0; echange < 4; ++echange)
        for (bool rouvert : {false, true})
            for (const Cas& c : cas) {
                SCOPED_TRACE(QStringLiteral("%1, swapped %2%3")
                                 .arg(QString::fromLatin1(c.nom))
                                 .arg(echange)
                                 .arg(rouvert ? QStringLiteral(", opened again") : QString())
                                 .toStdString());
                const QString nom = QStringLiteral("EDITE%1").arg(k++);
                const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
                TLDVNode cree;
                cree.SetFichier(fichier);
                auto debut = CreateObjetDV<TDVDebTableau>(&cree);
                debut->SetTitreTab(QStringLiteral("Tableau 1"));
                debut->InversionLigneColonne = (echange & 1) != 0;
                dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR())->Inverse = (echange & 2) != 0;
                cree.AddObjetDV(std::move(debut));
                for (int labels : {5, 4, 3}) {
                    Tiree l;
                    l.tableau = 0;
                    l.labels = labels;
                    l.rep = TTypeRepQuali::tqIllimite;
                    l.compte = labels;
                    l.prerempli = labels == 3 ? 2 : -1;
                    AjouteQuestion(cree, l, 6 - labels);
                }
                cree.AddObjetDV(CreateObjetDV<TDVFinTableau>(&cree));
                Tiree simple;
                simple.labels = 3;
                AjouteQuestion(cree, simple, 4);
                cree.AddObjetDV(CreateObjetDV<TDVReponse>(&cree));
                TPanelPtbx panneau;
                panneau.resize(794, 1123);
                TGPageListConception pages{QDir::tempPath()};
                pages.SetWhereToDraw(&panneau);
                MetEnPage(cree, pages);
                ASSERT_EQ(DefautDeLecture(pages), QString());
                c.edite(cree);
                TLDVNode relu;
                TPanelPtbx panneauRelu;
                panneauRelu.resize(794, 1123);
                TGPageListConception pagesRelues{QDir::tempPath()};
                pagesRelues.SetWhereToDraw(&panneauRelu);
                if (rouvert) {
                    dynamic_cast<TOptionDocOMR*>(cree.ParametresOMR())->SetMiseEnPageAuto(false);
                    ASSERT_TRUE(cree.SaveToFile(fichier, false, false, dossier.path()));
                    ASSERT_TRUE(relu.LoadFromFile(fichier, false, false));
                    MetEnPage(relu, pagesRelues);
                }
                TLDVNode& document = rouvert ? relu : cree;
                TGPageListConception& feuilles = rouvert ? pagesRelues : pages;
                auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
                if (!c.refus.isEmpty()) {
                    EXPECT_EQ(DefautDeLecture(feuilles).toStdString(), c.refus.toStdString());
                    EXPECT_THROW(omr->GenereAUR(&feuilles, false), Exception);
                    EXPECT_THROW(omr->GenereSCA(false), Exception);
                    EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QStringLiteral(".AUR"))));
                    EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QStringLiteral(".SCA"))));
                    continue;
                }
                try {
                    omr->GenereAUR(&feuilles, false);
                } catch (const Exception& e) {
                    FAIL() << "reader program refused: " << e.Message().toStdString();
                }
                // Read from the file alone: one field per question that has
                // answers, holding its own codes.
                QString faute;
                const QList<QList<Champ>> parQuestion = ChampsParQuestion(
                    LitProgramme(LignesFichier(dossier.filePath(nom + QStringLiteral(".AUR"))), faute));
                ASSERT_TRUE(faute.isEmpty()) << faute.toStdString();
                QList<int> attendues = c.reponses;
                attendues.removeAll(-1);
                attendues.append(3); // the question after the table
                ASSERT_EQ(parQuestion.size(), attendues.size());
                int boites = 0;
                for (qsizetype q = 0; q < parQuestion.size(); ++q) {
                    ASSERT_EQ(parQuestion.at(q).size(), 1);
                    QString codes;
                    for (const Champ::Cellule& cel : parQuestion.at(q).first().cellules)
                        if (cel.code != u'*')
                            codes.append(cel.code);
                    std::sort(codes.begin(), codes.end());
                    EXPECT_EQ(codes, kCodes.left(attendues.at(q))) << "question " << q + 1;
                    if (q + 1 < parQuestion.size())
                        boites += attendues.at(q);
                }
                // The scanner's groups and zones, and the boxes printed,
                // are those same boxes.
                auto* dessin = dynamic_cast<TOMR_GTableau*>(
                    dynamic_cast<TPropAppliOMRDebTableau*>(
                        dynamic_cast<TObjetDV*>(document.GetObjetDV(0))->PropAppliOMR())
                        ->ObjetDessin());
                ASSERT_NE(dessin, nullptr);
                QStringList sca;
                dessin->DonneSCA(sca, 0, 0, 0, 0, false);
                QList<int> groupes{0};
                for (const QString& l : std::as_const(sca))
                    if (l == QStringLiteral("@END"))
                        groupes.append(0);
                    else if (l.contains(QLatin1Char(',')))
                        ++groupes.last();
                groupes.removeLast();
                QList<int> lues = c.reponses;
                lues.removeAll(-1);
                EXPECT_EQ(groupes, lues);
                TListRepDecodeScan zones;
                dessin->GetListeRep(zones);
                int zonesBoites = 0;
                for (int z = 0; z < zones.Count(); ++z)
                    zonesBoites += zones.GetItem(z)->LeRect.Right > zones.GetItem(z)->LeRect.Left ? 1 : 0;
                EXPECT_EQ(zonesBoites, boites);
                QList<QImage> images = Imprime(feuilles, nom);
                ASSERT_EQ(images.size(), 1);
                int imprimees = 0;
                const TPageAvecPb& feuille = *feuilles.DonnePageIdx(0);
                QList<TCustomOMR*> cases;
                dessin->DonneLesRectAUR(cases);
                EXPECT_EQ(cases.size(), boites);
                for (qint32 f = 0; f < dessin->FilsCount(); ++f)
                    if (auto* b = dynamic_cast<TOMR_GRectAUR*>(dessin->GetFils(f)))
                        imprimees +=
                            BoiteDansCellule(images[0], feuille, b->DonneAURX(), b->DonneAURY(true)).trouvee
                                ? 1
                                : 0;
                EXPECT_EQ(imprimees, boites) << "boxes printed";
            }
}

namespace {

// A word of a printed page and where it stands, in hundredths of a
// millimetre of the page as it is drawn (the printer's offset taken off).
struct MotImprime
{
    QString texte;
    double gauche = 0, haut = 0, droite = 0, bas = 0;
    double CentreX() const { return (gauche + droite) / 2; }
    double CentreY() const { return (haut + bas) / 2; }
};

// The words pdftotext reads on page Page (from 1) of the PDF.
QList<MotImprime> MotsImprimes(const QString& Pdf, int Page, qint32 DecalageX, const QString& Sortie)
{
    const QString erreur = LanceOutil(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(Page),
                                       QStringLiteral("-l"), QString::number(Page), Pdf, Sortie});
    EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    QFile f(Sortie);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    static const QRegularExpression mot(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Points of 1/72 inch.
    const auto centiemes = [](const QString& v) { return v.toDouble() * 2540.0 / 72.0; };
    QList<MotImprime> mots;
    for (auto it = mot.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        mots.append({m.captured(5), centiemes(m.captured(1)) - DecalageX, centiemes(m.captured(2)),
                     centiemes(m.captured(3)) - DecalageX, centiemes(m.captured(4))});
    }
    return mots;
}

// The form's pages printed through the program's printer into a PDF at
// 600 dpi, then the first page as a booklet half; the refusal's message
// when the print is refused (the job then abandoned).
QString ImprimeFormulaire(TGPageListConception& Pages, const QString& Pdf, QString& RefusLivret)
{
    {
        TMarlPrinter imprimante(std::make_unique<TImprimantePdf>(Pdf + QStringLiteral(".livret"), kDpi));
        TTravailImpressionMarl travail(imprimante);
        imprimante.BeginDoc();
        try {
            Pages.DonnePageIdx(0)->ImpressionLivret(false, false, 1);
            imprimante.EndDoc();
        } catch (const Exception& e) {
            RefusLivret = e.Message();
            imprimante.Abort();
        }
    }
    TMarlPrinter imprimante(std::make_unique<TImprimantePdf>(Pdf, kDpi));
    TTravailImpressionMarl travail(imprimante);
    imprimante.BeginDoc();
    try {
        for (qint32 p = 0; p < Pages.Count(); ++p) {
            if (p > 0)
                imprimante.NewPage();
            Pages.DonnePageIdx(p)->Impression();
        }
    } catch (const Exception& e) {
        imprimante.Abort();
        return e.Message();
    }
    imprimante.EndDoc();
    return QString();
}

// The dots of Zone of page Page (from 1) of the PDF at 600 dpi, in grey
// levels.
QImage BandeImprimee(const QString& Pdf, int Page, const QRect& Zone, const QString& Base)
{
    const QString erreur = LanceOutil(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"), QStringLiteral("-f"),
         QString::number(Page), QStringLiteral("-l"), QString::number(Page), QStringLiteral("-x"),
         QString::number(Zone.x()), QStringLiteral("-y"), QString::number(Zone.y()), QStringLiteral("-W"),
         QString::number(Zone.width()), QStringLiteral("-H"), QString::number(Zone.height()),
         QStringLiteral("-singlefile"), Pdf, Base});
    EXPECT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    QImageReader lecteur(Base + QStringLiteral(".pgm"));
    QImage image = lecteur.read().convertToFormat(QImage::Format_Grayscale8);
    EXPECT_FALSE(image.isNull()) << lecteur.errorString().toStdString();
    QFile::remove(Base + QStringLiteral(".pgm"));
    return image;
}

// A table "Tableau 1" of Questions closed questions ("Question 1" ...)
// over the answers Reponses, swapped as Echange says (1: by the document,
// 2: by its drawing), then the document's end; its paper-form set.
TPropAppliOMRDebTableau* AjouteTableau(TLDVNode& Document, int Echange, int Questions,
                                       const QStringList& Reponses,
                                       TTypeRepQuali Rep = TTypeRepQuali::tqIllimite, int Compte = 0)
{
    auto debut = CreateObjetDV<TDVDebTableau>(&Document);
    debut->SetTitreTab(QStringLiteral("Tableau 1"));
    debut->InversionLigneColonne = (Echange & 1) != 0;
    auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR());
    jeu->Inverse = (Echange & 2) != 0;
    Document.AddObjetDV(std::move(debut));
    for (int q = 1; q <= Questions; ++q) {
        auto question = QualiEssai(&Document, QStringLiteral("Question %1").arg(q), Reponses);
        question->SetRepQuali(Rep);
        question->SetNbReponses(Compte > 0 ? Compte : int(Reponses.size()));
        Document.AddObjetDV(std::move(question));
    }
    Document.AddObjetDV(CreateObjetDV<TDVFinTableau>(&Document));
    Document.AddObjetDV(CreateObjetDV<TDVReponse>(&Document));
    return jeu;
}

// The closed questions of the table that starts the document: every one
// of its rows.
QList<TDVQuali*> QuestionsDuTableau(const TLDVNode& Document)
{
    QList<TDVQuali*> questions;
    for (int i = 0; i < Document.Count(); ++i)
        if (auto* q = dynamic_cast<TDVQuali*>(Document.GetObjetDV(i)))
            questions.append(q);
    return questions;
}

// The labels data entry stores under the codes of the document's closed
// question of rank Rang: the c-th for code c.
QStringList LibellesSaisis(const TLDVNode& Document, int Rang)
{
    std::unique_ptr<TVultarQuestion> classique(Question(Document, Rang)->GetVultarQuestion());
    return classique != nullptr ? classique->FReponses.ToQStringList() : QStringList();
}

} // namespace

// A table of three questions whose answers are fruits, laid out and then
// edited as a designer does: the last answer, an answer in the middle or
// the first one removed from every row ("this answer is no longer
// offered"), two answers swapped, a label renamed in every row, or a row
// deleted; in every orientation, on tables whose questions take one
// answer, several (their boxes' legends printed too) or up to two; the
// drawing kept in the session, or rebuilt from the record the document
// stored (saved with automatic layout off and opened again).
//
// Judged by what the sheet and the reader program say, each on its own: the
// reader program read from its file alone; the sheet printed through the
// program's printer into a PDF, its words read by pdftotext and its boxes
// measured on its ink; a code read is the answer data entry stores under
// it. Every box the program reads holds printed ink and reads the answer
// printed for it (its column's header above it, or its row's header when
// the answers are the rows, and its legend), each answer label printed
// stands for a box the program reads, and no box is printed where no field
// reads; or the three reader files, the print and the booklet print are all
// refused, the message naming the table and the answer drawn there. Before:
// an answer removed from every row but the last, two swapped or one renamed
// left every row fitting the grid, and the boxes were read by their count
// (under « Groseille », once removed from the middle, the code that now
// stands for « Figue »); a header removed from the end was printed over no
// box read.
TEST_F(MarquesQuali, TableAnswersEditedOnceDrawnAreReadAsPrintedOrRefused)
{
    SKIP_SANS_OUTIL("pdftoppm");
    SKIP_SANS_OUTIL("pdftotext");
    const QStringList fruits{QStringLiteral("Poire"), QStringLiteral("Abricot"), QStringLiteral("Groseille"),
                             QStringLiteral("Figue"), QStringLiteral("Pomme")};
    const QStringList mots = fruits + QStringList{QStringLiteral("Figues")};
    struct Genre
    {
        const char* nom;
        TTypeRepQuali rep;
        int compte;
        bool legendes;
    };
    const Genre genres[] = {{"one answer", TTypeRepQuali::tqUneSeule, 1, false},
                            {"several answers", TTypeRepQuali::tqIllimite, 5, true},
                            {"up to two answers", TTypeRepQuali::tqlimite, 2, false}};
    const auto reponse = [](TLDVNode& d, TDVQuali* q, int k) { return d.IndexOfDVObjet(q->Fils(k)); };
    const auto retire = [reponse](TLDVNode& d, int k) {
        for (TDVQuali* q : QuestionsDuTableau(d))
            d.Delete(reponse(d, q, k));
    };
    struct Edition
    {
        const char* nom;
        std::function<void(TLDVNode&)> edite;
        // The answer (or question) the refusal names, as drawn; empty: the
        // table is read; "-": the table's refusal names no answer.
        QString nommee;
        // What the refusal says after the table's name, given whether the
        // questions were drawn as columns; none: not checked further.
        std::function<QString(bool)> raison = nullptr;
        // Made to the table before it is drawn.
        std::function<void(TLDVNode&)> avant = nullptr;
        // Boxes read in a cell drawn without one: the drawing holds no
        // legend for them.
        int sansLegende = 0;
    };
    const auto orientation = [](bool EnColonnes) {
        return QStringLiteral("ses questions sont maintenant en %1, sa mise en page les montre en %2.")
            .arg(EnColonnes ? QStringLiteral("lignes") : QStringLiteral("colonnes"),
                 EnColonnes ? QStringLiteral("colonnes") : QStringLiteral("lignes"));
    };
    const auto sansPomme = [reponse](TLDVNode& d) {
        TDVQuali* q = QuestionsDuTableau(d).at(1);
        d.Delete(reponse(d, q, 4));
    };
    const auto ajouteARangDeux = [reponse](TLDVNode& d, const QString& Libelle) {
        TDVQuali* q = QuestionsDuTableau(d).at(1);
        auto nouvelle = CreateObjetDV<TDVReponse>(&d);
        nouvelle->SetLibelle(Libelle);
        d.InsertChild(reponse(d, q, q->NbReponsesReelles() - 1) + 1, std::move(nouvelle));
    };
    const Edition editions[] = {
        {"the last answer removed from every row", [&](TLDVNode& d) { retire(d, 4); }, QString()},
        // Its cell left unread; the other rows still read the answer
        // printed over it.
        {"the first row's last answer removed",
         [&](TLDVNode& d) { d.Delete(reponse(d, QuestionsDuTableau(d).first(), 4)); }, QString()},
        // Its field would be missing: every later mark read as the
        // question's before.
        {"a row emptied of every answer",
         [&](TLDVNode& d) {
             TDVQuali* q = QuestionsDuTableau(d).at(1);
             while (q->NbReponsesReelles() > 0)
                 d.Delete(reponse(d, q, 0));
         },
         QStringLiteral("Question 2"),
         [](bool) {
             return QStringLiteral(
                 "la question 2 « Question 2 » n'a plus aucune réponse, sa mise en page lui en "
                 "donne 5. Rendez-lui ses réponses ou sortez-la du tableau, puis refaites la "
                 "mise en page.");
         }},
        {"the questions turned by the document",
         [](TLDVNode& d) {
             auto* debut = dynamic_cast<TDVDebTableau*>(d.GetObjetDV(0));
             debut->InversionLigneColonne = !debut->InversionLigneColonne;
         },
         QStringLiteral("-"), orientation},
        {"the questions turned by the drawing",
         [](TLDVNode& d) {
             auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(
                 dynamic_cast<TDVDebTableau*>(d.GetObjetDV(0))->PropAppliOMR());
             jeu->Inverse = !jeu->Inverse;
         },
         QStringLiteral("-"), orientation},
        {"an answer in the middle removed from every row", [&](TLDVNode& d) { retire(d, 2); },
         QStringLiteral("Groseille")},
        {"the first answer removed from every row", [&](TLDVNode& d) { retire(d, 0); },
         QStringLiteral("Poire")},
        {"two answers swapped in every row",
         [&](TLDVNode& d) {
             for (TDVQuali* q : QuestionsDuTableau(d)) {
                 d.Delete(reponse(d, q, 1));
                 auto abricot = CreateObjetDV<TDVReponse>(&d);
                 abricot->SetLibelle(QStringLiteral("Abricot"));
                 d.InsertChild(reponse(d, q, 2), std::move(abricot));
             }
         },
         QStringLiteral("Abricot")},
        {"a label renamed in every row",
         [](TLDVNode& d) {
             for (TDVQuali* q : QuestionsDuTableau(d))
                 q->Fils(3)->SetLibelle(QStringLiteral("Figues"));
         },
         QStringLiteral("Figue")},
        {"a row deleted", [](TLDVNode& d) { d.Delete(d.IndexOfDVObjet(Question(d, 1))); },
         QStringLiteral("-")},
        // The second row drawn in the four leading columns, the last cell
        // of its row without a box.
        {"a row drawn narrower, unedited", [](TLDVNode&) {}, QString(), nullptr, sansPomme},
        // Under « Pomme » a box would be read as « Nouveau ».
        {"a row drawn narrower given an answer under another header",
         [&](TLDVNode& d) { ajouteARangDeux(d, QStringLiteral("Nouveau")); }, QStringLiteral("Pomme"),
         [](bool) {
             return QStringLiteral(
                 "la réponse 5 de la question 2 « Question 2 » est maintenant « Nouveau », sa mise en "
                 "page imprime « Pomme » au-dessus de sa case. Refaites la mise en page.");
         },
         sansPomme},
        {"a row drawn narrower given back the label printed over its empty cell",
         [&](TLDVNode& d) { ajouteARangDeux(d, QStringLiteral("Pomme")); }, QString(), nullptr, sansPomme, 1},
    };
    int k = 0, lus = 0, refuses = 0;
    for (bool rouvert : {false, true})
        for (int echange = 0; echange < 4; ++echange)
            for (const Genre& genre : genres)
                for (const Edition& edition : editions) {
                    SCOPED_TRACE(QStringLiteral("%1, a table of %2, swapped %3%4")
                                     .arg(QString::fromLatin1(edition.nom), QString::fromLatin1(genre.nom))
                                     .arg(echange)
                                     .arg(rouvert ? QStringLiteral(", opened again") : QString())
                                     .toStdString());
                    const QString nom = QStringLiteral("FRUITS%1").arg(k++);
                    const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
                    TLDVNode cree;
                    cree.SetFichier(fichier);
                    AjouteTableau(cree, echange, 3, fruits, genre.rep, genre.compte)->LegendeAllCoches =
                        genre.legendes;
                    if (edition.avant)
                        edition.avant(cree);
                    TPanelPtbx panneau;
                    panneau.resize(794, 1123);
                    TGPageListConception pages{QDir::tempPath()};
                    pages.SetWhereToDraw(&panneau);
                    MetEnPage(cree, pages);
                    ASSERT_EQ(DefautDeLecture(pages), QString());
                    edition.edite(cree);
                    TLDVNode relu;
                    TPanelPtbx panneauRelu;
                    panneauRelu.resize(794, 1123);
                    TGPageListConception pagesRelues{QDir::tempPath()};
                    pagesRelues.SetWhereToDraw(&panneauRelu);
                    if (rouvert) {
                        dynamic_cast<TOptionDocOMR*>(cree.ParametresOMR())->SetMiseEnPageAuto(false);
                        ASSERT_TRUE(cree.SaveToFile(fichier, false, false, dossier.path()));
                        ASSERT_TRUE(relu.LoadFromFile(fichier, false, false));
                        MetEnPage(relu, pagesRelues);
                    }
                    TLDVNode& document = rouvert ? relu : cree;
                    TGPageListConception& feuilles = rouvert ? pagesRelues : pages;
                    auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
                    TPageAvecPb& feuille = *feuilles.DonnePageIdx(0);
                    const qint32 decalage = feuille.ConfigImpression()->DecalGauche_RectoOK();
                    const QString pdf = dossier.filePath(nom + QStringLiteral(".pdf"));
                    QString refusLivret;
                    const QString refusImpression = ImprimeFormulaire(feuilles, pdf, refusLivret);

                    if (!edition.nommee.isEmpty()) {
                        // Nothing written nor printed; each refusal names the
                        // table and the answer drawn where another now stands.
                        // A table written or printed all the same is judged
                        // below as read.
                        const QString debutRefus =
                            QStringLiteral("Le tableau « Tableau 1 » a changé depuis sa mise en page : ");
                        const bool enColonnes = (echange == 1 || echange == 2);
                        const QString attendu =
                            debutRefus + (edition.raison ? edition.raison(enColonnes) : QString());
                        const auto nommeTout = [&](const QString& Message, const char* Quoi) {
                            EXPECT_TRUE(Message.startsWith(attendu)) << Quoi << ": " << Message.toStdString();
                            if (edition.nommee != QLatin1String("-")) {
                                EXPECT_TRUE(Message.contains(QStringLiteral("« ") + edition.nommee +
                                                             QStringLiteral(" »")))
                                    << Quoi << ": " << Message.toStdString();
                            }
                        };
                        nommeTout(DefautDeLecture(feuilles), "the reason");
                        const std::pair<const char*, std::function<void()>> ecrivains[] = {
                            {".AUR", [&] { omr->GenereAUR(&feuilles, false); }},
                            {".MAX", [&] { omr->GenereMAX(&feuilles, false); }},
                            {".SCA", [&] { omr->GenereSCA(false); }}};
                        for (const auto& [extension, ecrit] : ecrivains) {
                            try {
                                ecrit();
                                ADD_FAILURE() << extension << " written";
                            } catch (const Exception& e) {
                                nommeTout(e.Message(), extension);
                            }
                            EXPECT_FALSE(
                                QFile::exists(dossier.filePath(nom + QString::fromLatin1(extension))))
                                << extension;
                        }
                        nommeTout(refusImpression, "the print");
                        nommeTout(refusLivret, "the booklet print");
                        ++refuses;
                        if (!refusImpression.isEmpty())
                            continue;
                    }

                    // A table refused where it should be read: the next case.
                    EXPECT_EQ(refusImpression.toStdString(), "");
                    EXPECT_EQ(refusLivret.toStdString(), "");
                    if (!refusImpression.isEmpty() || !refusLivret.isEmpty())
                        continue;
                    try {
                        omr->GenereAUR(&feuilles, false);
                    } catch (const Exception& e) {
                        ADD_FAILURE() << "reader files refused: " << e.Message().toStdString();
                        continue;
                    }
                    ++lus;
                    QString faute;
                    const QList<QList<Champ>> parQuestion = ChampsParQuestion(
                        LitProgramme(LignesFichier(dossier.filePath(nom + QStringLiteral(".AUR"))), faute));
                    ASSERT_TRUE(faute.isEmpty()) << faute.toStdString();
                    ASSERT_EQ(parQuestion.size(), 3);

                    // The cells each question's field reads, with the label
                    // data entry stores for the code read there.
                    struct Lue
                    {
                        int question, colonne, ligne;
                        QString libelle;
                    };
                    QList<Lue> lues;
                    bool travers = true;
                    for (int q = 0; q < 3; ++q) {
                        ASSERT_EQ(parQuestion.at(q).size(), 1);
                        const Champ& champ = parQuestion.at(q).first();
                        travers = champ.direction == QLatin1String("HOR");
                        const QStringList saisis = LibellesSaisis(document, q);
                        for (const Champ::Cellule& c : champ.cellules)
                            if (c.code != u'*')
                                lues.append({q, c.colonne, c.ligne, saisis.value(kCodes.indexOf(c.code))});
                    }
                    ASSERT_FALSE(lues.isEmpty());
                    qint32 gaucheLue = INT_MAX, hautLu = INT_MAX;
                    int premiereLigne = INT_MAX, derniereLigne = 0;
                    for (const Lue& l : std::as_const(lues)) {
                        gaucheLue = qMin(gaucheLue, GaucheCellule(feuille, l.colonne));
                        hautLu = qMin(hautLu, HautCellule(feuille, l.ligne));
                        premiereLigne = qMin(premiereLigne, l.ligne);
                        derniereLigne = qMax(derniereLigne, l.ligne);
                    }

                    // Each box read reads the answer printed for it.
                    const QList<MotImprime> imprimes =
                        MotsImprimes(pdf, 1, decalage, dossier.filePath(nom + QStringLiteral(".html")));
                    QList<MotImprime> reponses;
                    for (const MotImprime& m : imprimes)
                        if (mots.contains(m.texte))
                            reponses.append(m);
                    QList<bool> pourUneCase(reponses.size(), false);
                    const double incX = feuille.IncX(), incY = feuille.IncY();
                    for (const Lue& l : std::as_const(lues)) {
                        SCOPED_TRACE(::testing::Message() << "question " << l.question + 1 << ", column "
                                                          << l.colonne << ", row " << l.ligne);
                        const double x = GaucheCellule(feuille, l.colonne) + feuille.WidthRectAUR() / 2.0;
                        const double y = HautCellule(feuille, l.ligne);
                        qsizetype entete = -1;
                        double ecart = 0;
                        for (qsizetype w = 0; w < reponses.size(); ++w) {
                            const MotImprime& m = reponses.at(w);
                            // Its header: above the boxes over its column, or
                            // left of them on its row.
                            const bool enTete =
                                travers
                                    ? m.bas <= hautLu && qAbs(m.CentreX() - x) < 0.75 * incX
                                    : m.droite <= gaucheLue && qAbs(m.CentreY() - (y + incY / 2)) < incY / 2;
                            const double d =
                                travers ? qAbs(m.CentreX() - x) : qAbs(m.CentreY() - (y + incY / 2));
                            if (enTete && (entete < 0 || d < ecart)) {
                                entete = w;
                                ecart = d;
                            }
                            // Its legend, just over it: the answer's label
                            // where the answers are the rows.
                            if (!travers && m.droite > gaucheLue && qAbs(m.CentreX() - x) < 0.75 * incX &&
                                m.CentreY() > y - incY && m.CentreY() < y + incY / 4) {
                                EXPECT_EQ(m.texte.toStdString(), l.libelle.toStdString()) << "legend";
                                pourUneCase[w] = true;
                            }
                        }
                        ASSERT_GE(entete, 0)
                            << "no header printed for the box of " << l.libelle.toStdString();
                        EXPECT_EQ(reponses.at(entete).texte.toStdString(), l.libelle.toStdString())
                            << "the box reads an answer its header does not print";
                        pourUneCase[entete] = true;
                    }
                    for (qsizetype w = 0; w < reponses.size(); ++w)
                        EXPECT_TRUE(pourUneCase.at(w))
                            << "« " << reponses.at(w).texte.toStdString() << " » printed for no box read";
                    // Where the answers are the columns, a legend over each
                    // box read repeats its question's label, and none stands
                    // over a cell not read.
                    // Legends side by side may be read as one word.
                    qsizetype questionsImprimees = 0;
                    for (const MotImprime& m : imprimes)
                        questionsImprimees += m.texte.count(QStringLiteral("Question"));
                    EXPECT_EQ(questionsImprimees,
                              3 + (genre.legendes && travers ? lues.size() - edition.sansLegende : 0))
                        << "question labels printed";

                    // The ink: a box in every cell read, none elsewhere
                    // in and around the table's cells.
                    int premiereColonne = INT_MAX, derniereColonne = 0;
                    for (const Lue& l : std::as_const(lues)) {
                        premiereColonne = qMin(premiereColonne, l.colonne);
                        derniereColonne = qMax(derniereColonne, l.colonne);
                    }
                    premiereColonne = qMax(1, premiereColonne - 4);
                    derniereColonne = qMin(feuille.NbMarque(), derniereColonne + 4);
                    premiereLigne = qMax(1, premiereLigne - 2);
                    derniereLigne += 3;
                    const int x0 =
                        CentiemeVersPixel(GaucheCellule(feuille, derniereColonne) + decalage, kDpi) - 40;
                    const int x1 =
                        CentiemeVersPixel(GaucheCellule(feuille, premiereColonne) + incX + decalage, kDpi) +
                        40;
                    const int y0 = CentiemeVersPixel(HautCellule(feuille, premiereLigne), kDpi) - 40;
                    const int y1 = CentiemeVersPixel(HautCellule(feuille, derniereLigne + 1), kDpi) + 40;
                    const QImage bande =
                        BandeImprimee(pdf, 1, QRect(x0, y0, x1 - x0, y1 - y0), dossier.filePath(nom));
                    const QPoint decal(CentiemeVersPixel(decalage, kDpi) - x0, -y0);
                    std::set<std::pair<int, int>> cellulesLues;
                    for (const Lue& l : std::as_const(lues))
                        cellulesLues.insert({l.colonne, l.ligne});
                    for (int lig = premiereLigne; lig <= derniereLigne; ++lig)
                        for (int col = premiereColonne; col <= derniereColonne; ++col)
                            EXPECT_EQ(BoiteDansCellule(bande, feuille, col, lig, decal).trouvee,
                                      cellulesLues.count({col, lig}) != 0)
                                << "column " << col << ", row " << lig;
                }
    std::printf("%d tables read, %d refused\n", lus, refuses);
}

namespace {

// The document saved with automatic layout off and opened again into
// Relu, laid out from the drawings it stored onto Pages.
void RouvreSansMiseEnPageAuto(TLDVNode& Document, TLDVNode& Relu, TGPageListConception& Pages,
                              const QString& Fichier, const QString& Dossier,
                              const std::function<void(TLDVNode&, TGPageListConception&)>& MetEnPage)
{
    dynamic_cast<TOptionDocOMR*>(Document.ParametresOMR())->SetMiseEnPageAuto(false);
    ASSERT_TRUE(Document.SaveToFile(Fichier, false, false, Dossier));
    ASSERT_TRUE(Relu.LoadFromFile(Fichier, false, false));
    MetEnPage(Relu, Pages);
}

TOMR_GTableau* DessinDuTableau(const TLDVNode& Document)
{
    auto* debut = dynamic_cast<TDVDebTableau*>(Document.GetObjetDV(0));
    auto* jeu = debut != nullptr ? dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR()) : nullptr;
    return jeu != nullptr ? dynamic_cast<TOMR_GTableau*>(jeu->ObjetDessin()) : nullptr;
}

// Per field of the reader program, the codes it reads, in order.
QStringList CodesDesChamps(const QString& Aur)
{
    QString faute;
    const QList<QList<Champ>> parQuestion = ChampsParQuestion(LitProgramme(LignesFichier(Aur), faute));
    EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
    QStringList codes;
    for (const QList<Champ>& champs : parQuestion) {
        QString lus;
        for (const Champ& c : champs)
            for (const Champ::Cellule& cel : c.cellules)
                if (cel.code != u'*')
                    lus.append(cel.code);
        std::sort(lus.begin(), lus.end());
        codes << lus;
    }
    return codes;
}

} // namespace

// A table drawn and stored by an earlier version: its record says nothing
// of what its boxes were drawn for, but its answer headers print what they
// printed then. Where an answer still read no longer bears the label
// printed over it (an answer removed from the middle of every row, a label
// renamed in every row) the reader files and the print are refused, naming
// the question and its answer; answers removed from the end are read as
// before, their header left unprinted, from the first row too. Nothing else proves what the boxes were drawn
// for: a table showing a scale of its own reads a row that lost an answer
// from its middle by the count of its answers, as before.
TEST_F(MarquesQuali, TableStoredByAnEarlierVersionIsJudgedByTheHeadersItPrints)
{
    SKIP_SANS_OUTIL("pdftotext");
    const QStringList fruits{QStringLiteral("Poire"), QStringLiteral("Abricot"), QStringLiteral("Groseille"),
                             QStringLiteral("Figue"), QStringLiteral("Pomme")};
    const auto retire = [](TLDVNode& d, int Rang, int k) {
        TDVQuali* q = Question(d, Rang);
        d.Delete(d.IndexOfDVObjet(q->Fils(k)));
    };
    struct Cas
    {
        const char* nom;
        bool echelle; // the headers print a scale, not the answers
        std::function<void(TLDVNode&)> edite;
        QString refus;
        QStringList codes; // per question, the codes read
    };
    const Cas cas[] = {
        {"the last answer removed from every row", false,
         [&](TLDVNode& d) {
             for (int r = 0; r < 3; ++r)
                 retire(d, r, 4);
         },
         QString(), QStringList(3, QStringLiteral("1234"))},
        {"the first row's last answer removed",
         false,
         [&](TLDVNode& d) { retire(d, 0, 4); },
         QString(),
         {QStringLiteral("1234"), QStringLiteral("12345"), QStringLiteral("12345")}},
        {"an answer in the middle removed from every row",
         false,
         [&](TLDVNode& d) {
             for (int r = 0; r < 3; ++r)
                 retire(d, r, 2);
         },
         QStringLiteral(
             "la réponse 3 de la question 1 « Question 1 » est maintenant « Figue », sa mise en page "
             "imprime « Groseille »."),
         {}},
        {"a label renamed in every row",
         false,
         [](TLDVNode& d) {
             for (int r = 0; r < 3; ++r)
                 Question(d, r)->Fils(3)->SetLibelle(QStringLiteral("Figues"));
         },
         QStringLiteral(
             "la réponse 4 de la question 1 « Question 1 » est maintenant « Figues », sa mise en page "
             "imprime « Figue »."),
         {}},
        {"a later row's answer renamed",
         false,
         [](TLDVNode& d) { Question(d, 2)->Fils(1)->SetLibelle(QStringLiteral("Prune")); },
         QStringLiteral(
             "la réponse 2 de la question 3 « Question 3 » est maintenant « Prune », sa mise en page "
             "imprime « Abricot »."),
         {}},
        {"a scale's row losing an answer in the middle",
         true,
         [&](TLDVNode& d) { retire(d, 1, 2); },
         QString(),
         {QStringLiteral("12345"), QStringLiteral("1234"), QStringLiteral("12345")}},
    };
    int k = 0;
    for (int echange = 0; echange < 4; ++echange)
        for (const Cas& c : cas) {
            SCOPED_TRACE(
                QStringLiteral("%1, swapped %2").arg(QString::fromLatin1(c.nom)).arg(echange).toStdString());
            const QString nom = QStringLiteral("ANCIEN%1").arg(k++);
            const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
            TLDVNode cree;
            cree.SetFichier(fichier);
            TPropAppliOMRDebTableau* jeu = AjouteTableau(cree, echange, 3, fruits);
            if (c.echelle) {
                auto* debut = dynamic_cast<TDVDebTableau*>(cree.GetObjetDV(0));
                debut->FormatTableau = TAffichageTableau::atEchSemantique;
                debut->TexteSemantique.AddStrings(QStringList{
                    QStringLiteral("Jamais"), QStringLiteral("Rarement"), QStringLiteral("Parfois"),
                    QStringLiteral("Souvent"), QStringLiteral("Toujours")});
                for (int i = 0; i < 5; ++i)
                    debut->TitreColonneVisible.Add(1);
            }
            TPanelPtbx panneau;
            panneau.resize(794, 1123);
            TGPageListConception pages{QDir::tempPath()};
            pages.SetWhereToDraw(&panneau);
            MetEnPage(cree, pages);
            ASSERT_EQ(DefautDeLecture(pages), QString());
            // The drawing an earlier version made: the same strings, without
            // what the drawing is drawn for.
            TOMR_GTableau* dessin = DessinDuTableau(cree);
            ASSERT_NE(dessin, nullptr);
            ASSERT_TRUE(dessin->ReponsesDessinees().Complet);
            QStringList chaines = jeu->ConstruitChaineInitDessin(dessin->LargeurTab);
            QStringList description;
            AjouteChainesReponsesDessinees(description, jeu->ReponsesADessiner());
            chaines = chaines.mid(0, chaines.size() - description.size());
            dessin->Reinit(chaines);
            ASSERT_FALSE(dessin->ReponsesDessinees().Complet);
            c.edite(cree);
            TLDVNode relu;
            TPanelPtbx panneauRelu;
            panneauRelu.resize(794, 1123);
            TGPageListConception feuilles{QDir::tempPath()};
            feuilles.SetWhereToDraw(&panneauRelu);
            RouvreSansMiseEnPageAuto(cree, relu, feuilles, fichier, dossier.path(),
                                     [](TLDVNode& d, TGPageListConception& p) { MetEnPage(d, p); });
            ASSERT_NE(DessinDuTableau(relu), nullptr);
            EXPECT_FALSE(DessinDuTableau(relu)->ReponsesDessinees().Complet);
            auto* omr = dynamic_cast<TOptionDocOMR*>(relu.ParametresOMR());
            const QString pdf = dossier.filePath(nom + QStringLiteral(".pdf"));
            QString refusLivret;
            const QString refusImpression = ImprimeFormulaire(feuilles, pdf, refusLivret);
            if (!c.refus.isEmpty()) {
                const QString attendu =
                    QStringLiteral("Le tableau « Tableau 1 » a changé depuis sa mise en page : ") + c.refus +
                    QStringLiteral(" Refaites la mise en page.");
                EXPECT_EQ(DefautDeLecture(feuilles).toStdString(), attendu.toStdString());
                EXPECT_THROW(omr->GenereAUR(&feuilles, false), Exception);
                EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QStringLiteral(".AUR"))));
                EXPECT_TRUE(refusImpression.startsWith(attendu)) << refusImpression.toStdString();
                EXPECT_TRUE(refusLivret.startsWith(attendu)) << refusLivret.toStdString();
                continue;
            }
            ASSERT_EQ(refusImpression, QString());
            ASSERT_NO_THROW(omr->GenereAUR(&feuilles, false));
            EXPECT_EQ(CodesDesChamps(dossier.filePath(nom + QStringLiteral(".AUR"))), c.codes);
            // Answers removed from the end of every row: their header is not
            // printed.
            QStringList textes;
            for (const MotImprime& m :
                 MotsImprimes(pdf, 1, feuilles.DonnePageIdx(0)->ConfigImpression()->DecalGauche_RectoOK(),
                              dossier.filePath(nom + QStringLiteral(".html"))))
                textes << m.texte;
            // Pomme printed while a row still reads it.
            if (!c.echelle)
                EXPECT_EQ(textes.contains(QStringLiteral("Pomme")), c.codes.contains(QStringLiteral("12345")))
                    << textes.join(u' ').toStdString();
            else
                EXPECT_TRUE(textes.contains(QStringLiteral("Toujours"))) << textes.join(u' ').toStdString();
        }
}

// A table showing a scale of its own over its answers (its headers print
// the scale's words, not the answers' labels), in every orientation, the
// drawing kept or rebuilt from its record: a row is read by the answers it
// was drawn for, whatever the other rows hold. One row's answer removed
// from its middle or renamed refuses the reader files, the scanner's
// points and zones and the print, naming the question and the answer; one
// row's last answer removed leaves that row's last cell unread; a word of
// the scale changed, a question renamed (the headers no longer print what
// they printed) or the questions turned to the other side refuse them too.
// Before, every one of these was read by the count of each row's answers.
TEST_F(MarquesQuali, TableOfAScaleIsReadByTheAnswersEachRowWasDrawnFor)
{
    const QStringList reponses{QStringLiteral("Jamais"), QStringLiteral("Rarement"),
                               QStringLiteral("Souvent"), QStringLiteral("Toujours")};
    struct Cas
    {
        const char* nom;
        std::function<void(TLDVNode&)> edite;
        QString refus; // after the table's name; empty: read
        QStringList codes;
    };
    const Cas cas[] = {
        {"one row's answer removed from its middle",
         [](TLDVNode& d) { d.Delete(d.IndexOfDVObjet(Question(d, 1)->Fils(1))); },
         QStringLiteral("la réponse 2 de la question 2 « Question 2 » est maintenant « Souvent », sa mise en "
                        "page a été faite pour « Rarement »."),
         {}},
        {"one row's answer renamed",
         [](TLDVNode& d) { Question(d, 2)->Fils(2)->SetLibelle(QStringLiteral("Parfois")); },
         QStringLiteral("la réponse 3 de la question 3 « Question 3 » est maintenant « Parfois », sa mise en "
                        "page a été faite pour « Souvent »."),
         {}},
        {"one row's last answer removed",
         [](TLDVNode& d) { d.Delete(d.IndexOfDVObjet(Question(d, 1)->Fils(3))); },
         QString(),
         {QStringLiteral("1234"), QStringLiteral("123"), QStringLiteral("1234"), QStringLiteral("1234")}},
        {"a word of the scale changed",
         [](TLDVNode& d) {
             auto* debut = dynamic_cast<TDVDebTableau*>(d.GetObjetDV(0));
             debut->TexteSemantique.Clear();
             debut->TexteSemantique.AddStrings(QStringList{QStringLiteral("Pas du tout"),
                                                           QStringLiteral("Un peu"), QStringLiteral("Assez"),
                                                           QStringLiteral("Tout à fait")});
         },
         QStringLiteral(
             "sa mise en page imprime « Plutôt » pour la réponse 3, qui s'imprime maintenant « Assez »."),
         {}},
        {"a question renamed",
         [](TLDVNode& d) { Question(d, 1)->SetLibelle(QStringLiteral("Question deux")); },
         QStringLiteral("sa mise en page imprime « Question 2 » pour la question 2 « Question deux »."),
         {}},
        {"the questions turned by the document",
         [](TLDVNode& d) {
             auto* debut = dynamic_cast<TDVDebTableau*>(d.GetObjetDV(0));
             debut->InversionLigneColonne = !debut->InversionLigneColonne;
         },
         QStringLiteral("-"),
         {}},
    };
    int k = 0;
    for (bool rouvert : {false, true})
        for (int echange = 0; echange < 4; ++echange)
            for (const Cas& c : cas) {
                SCOPED_TRACE(QStringLiteral("%1, swapped %2%3")
                                 .arg(QString::fromLatin1(c.nom))
                                 .arg(echange)
                                 .arg(rouvert ? QStringLiteral(", opened again") : QString())
                                 .toStdString());
                const QString nom = QStringLiteral("ECHELLE%1").arg(k++);
                const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
                TLDVNode cree;
                cree.SetFichier(fichier);
                AjouteTableau(cree, echange, 4, reponses);
                auto* debut = dynamic_cast<TDVDebTableau*>(cree.GetObjetDV(0));
                debut->FormatTableau = TAffichageTableau::atEchSemantique;
                debut->TexteSemantique.AddStrings(
                    QStringList{QStringLiteral("Pas du tout"), QStringLiteral("Un peu"),
                                QStringLiteral("Plutôt"), QStringLiteral("Tout à fait")});
                for (int i = 0; i < 4; ++i)
                    debut->TitreColonneVisible.Add(1);
                TPanelPtbx panneau;
                panneau.resize(794, 1123);
                TGPageListConception pages{QDir::tempPath()};
                pages.SetWhereToDraw(&panneau);
                MetEnPage(cree, pages);
                ASSERT_EQ(DefautDeLecture(pages), QString());
                const bool enColonnes = (echange == 1 || echange == 2);
                c.edite(cree);
                TLDVNode relu;
                TPanelPtbx panneauRelu;
                panneauRelu.resize(794, 1123);
                TGPageListConception pagesRelues{QDir::tempPath()};
                pagesRelues.SetWhereToDraw(&panneauRelu);
                if (rouvert)
                    RouvreSansMiseEnPageAuto(cree, relu, pagesRelues, fichier, dossier.path(),
                                             [](TLDVNode& d, TGPageListConception& p) { MetEnPage(d, p); });
                TLDVNode& document = rouvert ? relu : cree;
                TGPageListConception& feuilles = rouvert ? pagesRelues : pages;
                auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
                TOMR_GTableau* dessin = DessinDuTableau(document);
                ASSERT_NE(dessin, nullptr);
                EXPECT_TRUE(dessin->ReponsesDessinees().Complet);
                const QString pdf = dossier.filePath(nom + QStringLiteral(".pdf"));
                QString refusLivret;
                const QString refusImpression = ImprimeFormulaire(feuilles, pdf, refusLivret);
                if (!c.refus.isEmpty()) {
                    const QString refus =
                        c.refus != QLatin1String("-")
                            ? c.refus
                            : QStringLiteral(
                                  "ses questions sont maintenant en %1, sa mise en page les montre en %2.")
                                  .arg(enColonnes ? QStringLiteral("lignes") : QStringLiteral("colonnes"),
                                       enColonnes ? QStringLiteral("colonnes") : QStringLiteral("lignes"));
                    const QString attendu =
                        QStringLiteral("Le tableau « Tableau 1 » a changé depuis sa mise en page : ") +
                        refus + QStringLiteral(" Refaites la mise en page.");
                    EXPECT_EQ(DefautDeLecture(feuilles).toStdString(), attendu.toStdString());
                    EXPECT_EQ(dessin->RefusLecture().toStdString(), attendu.toStdString());
                    EXPECT_THROW(omr->GenereAUR(&feuilles, false), Exception);
                    EXPECT_THROW(omr->GenereSCA(false), Exception);
                    EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QStringLiteral(".AUR"))));
                    EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QStringLiteral(".SCA"))));
                    // Whoever asks the drawing for its points or its zones.
                    QStringList sca;
                    EXPECT_THROW(dessin->DonneSCA(sca, 0, 0, 0, 0, false), Exception);
                    TListRepDecodeScan zones;
                    EXPECT_THROW(dessin->GetListeRep(zones), Exception);
                    EXPECT_TRUE(refusImpression.startsWith(attendu)) << refusImpression.toStdString();
                    EXPECT_TRUE(refusLivret.startsWith(attendu)) << refusLivret.toStdString();
                    continue;
                }
                ASSERT_EQ(refusImpression, QString());
                ASSERT_EQ(refusLivret, QString());
                ASSERT_NO_THROW(omr->GenereAUR(&feuilles, false));
                EXPECT_EQ(CodesDesChamps(dossier.filePath(nom + QStringLiteral(".AUR"))), c.codes);
            }
}

// A table's range (from its start to its end, all of which the layout
// gives the table) holding what one table cannot show: an open text and a
// number after two closed questions, then a closed one; a page break
// cutting it; an open text inserted once the table is drawn. In every
// orientation, laid out at once or opened again without automatic layout,
// the form is refused, naming each question the table would leave off and
// why: no reader file, no print, no booklet print. Before, the drawing took
// the first run of one kind and the rest was never printed nor read, with
// no word. A theme opening the table does not cut it: its rows are drawn,
// printed and read (before, the table drew no row at all).
TEST_F(MarquesQuali, TableRangeOfSeveralKindsIsDrawnWholeOrRefusedNamingWhatItLeavesOff)
{
    SKIP_SANS_OUTIL("pdftoppm");
    SKIP_SANS_OUTIL("pdftotext");
    enum class Genre { Fermee, Texte, Nombre, SautDePage, Theme };
    const QStringList oui{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("NSP")};
    // The table's items in order, closed questions "Question n" counted
    // among themselves.
    const auto remplit = [&](TLDVNode& d, int Echange, const QList<Genre>& Genres) {
        auto debut = CreateObjetDV<TDVDebTableau>(&d);
        debut->SetTitreTab(QStringLiteral("Tableau 1"));
        debut->InversionLigneColonne = (Echange & 1) != 0;
        dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR())->Inverse = (Echange & 2) != 0;
        d.AddObjetDV(std::move(debut));
        int fermees = 0;
        for (Genre g : Genres)
            switch (g) {
            case Genre::Fermee:
                d.AddObjetDV(QualiEssai(&d, QStringLiteral("Question %1").arg(++fermees), oui));
                break;
            case Genre::Texte: {
                auto t = CreateObjetDV<TDVTexte>(&d);
                t->SetLibelle(QStringLiteral("Commentaire"));
                t->SetNbCaracteres(10);
                d.AddObjetDV(std::move(t));
                break;
            }
            case Genre::Nombre: {
                auto n = CreateObjetDV<TDVQuanti>(&d);
                n->SetLibelle(QStringLiteral("Nombre"));
                n->SetMax(99);
                d.AddObjetDV(std::move(n));
                break;
            }
            case Genre::SautDePage:
                d.AddObjetDV(CreateObjetDV<TDVSautDePage>(&d));
                break;
            case Genre::Theme: {
                auto t = CreateObjetDV<TDVTheme>(&d);
                t->SetLibelle(QStringLiteral("Habitudes"));
                d.AddObjetDV(std::move(t));
                break;
            }
            }
        d.AddObjetDV(CreateObjetDV<TDVFinTableau>(&d));
        d.AddObjetDV(CreateObjetDV<TDVReponse>(&d));
    };
    struct Cas
    {
        const char* nom;
        QList<Genre> genres;
        std::function<void(TLDVNode&)> edite; // once drawn; none: nothing
        QString refus;                        // empty: drawn and read
    };
    const QString fin = QStringLiteral(" Sortez-les du tableau ou faites-en un tableau à part.");
    const Cas cas[] = {
        {"an open text, a number and a closed question after two closed ones",
         {Genre::Fermee, Genre::Fermee, Genre::Texte, Genre::Nombre, Genre::Fermee},
         nullptr,
         QStringLiteral(
             "Le tableau « Tableau 1 » ne peut pas montrer les questions 3 « Commentaire », 4 « Nombre » "
             "et 5 « Question 3 » : un tableau ne montre que des questions du type de sa première, et "
             "la question 3 « Commentaire » est d'un autre type.") +
             fin},
        {"a page break cutting the table",
         {Genre::Fermee, Genre::Fermee, Genre::SautDePage, Genre::Fermee},
         nullptr,
         QStringLiteral(
             "Le tableau « Tableau 1 » ne peut pas montrer la question 3 « Question 3 » : un saut de "
             "page le coupe avant elle. Sortez-la du tableau ou faites-en un tableau à part.")},
        {"an open text inserted once drawn",
         {Genre::Fermee, Genre::Fermee, Genre::Fermee},
         [](TLDVNode& d) {
             auto t = CreateObjetDV<TDVTexte>(&d);
             t->SetLibelle(QStringLiteral("Commentaire"));
             t->SetNbCaracteres(10);
             d.Insert(d.IndexOfDVObjet(Question(d, 2)), std::move(t), 0);
         },
         QStringLiteral(
             "Le tableau « Tableau 1 » ne peut pas montrer les questions 3 « Commentaire » et "
             "4 « Question 3 » : un tableau ne montre que des questions du type de sa première, et "
             "la question 3 « Commentaire » est d'un autre type.") +
             fin},
        {"a theme opening the table", {Genre::Theme, Genre::Fermee, Genre::Fermee}, nullptr, QString()},
    };
    int k = 0;
    for (bool rouvert : {false, true})
        for (int echange = 0; echange < 4; ++echange)
            for (const Cas& c : cas) {
                SCOPED_TRACE(QStringLiteral("%1, swapped %2%3")
                                 .arg(QString::fromLatin1(c.nom))
                                 .arg(echange)
                                 .arg(rouvert ? QStringLiteral(", opened again") : QString())
                                 .toStdString());
                const QString nom = QStringLiteral("GENRES%1").arg(k++);
                const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
                TLDVNode cree;
                cree.SetFichier(fichier);
                remplit(cree, echange, c.genres);
                TPanelPtbx panneau;
                panneau.resize(794, 1123);
                TGPageListConception pages{QDir::tempPath()};
                pages.SetWhereToDraw(&panneau);
                MetEnPage(cree, pages);
                if (c.edite) {
                    ASSERT_EQ(DefautDeLecture(pages), QString());
                    c.edite(cree);
                }
                TLDVNode relu;
                TPanelPtbx panneauRelu;
                panneauRelu.resize(794, 1123);
                TGPageListConception pagesRelues{QDir::tempPath()};
                pagesRelues.SetWhereToDraw(&panneauRelu);
                if (rouvert)
                    RouvreSansMiseEnPageAuto(cree, relu, pagesRelues, fichier, dossier.path(),
                                             [](TLDVNode& d, TGPageListConception& p) { MetEnPage(d, p); });
                TLDVNode& document = rouvert ? relu : cree;
                TGPageListConception& feuilles = rouvert ? pagesRelues : pages;
                auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
                const QString pdf = dossier.filePath(nom + QStringLiteral(".pdf"));
                QString refusLivret;
                const QString refusImpression = ImprimeFormulaire(feuilles, pdf, refusLivret);
                if (!c.refus.isEmpty()) {
                    EXPECT_EQ(DefautDeLecture(feuilles).toStdString(), c.refus.toStdString());
                    const std::pair<const char*, std::function<void()>> ecrivains[] = {
                        {".AUR", [&] { omr->GenereAUR(&feuilles, false); }},
                        {".MAX", [&] { omr->GenereMAX(&feuilles, false); }},
                        {".SCA", [&] { omr->GenereSCA(false); }}};
                    for (const auto& [extension, ecrit] : ecrivains) {
                        try {
                            ecrit();
                            ADD_FAILURE() << extension << " written";
                        } catch (const Exception& e) {
                            EXPECT_TRUE(e.Message().startsWith(c.refus))
                                << extension << ": " << e.Message().toStdString();
                        }
                        EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QString::fromLatin1(extension))))
                            << extension;
                    }
                    EXPECT_TRUE(refusImpression.startsWith(c.refus)) << refusImpression.toStdString();
                    EXPECT_TRUE(refusLivret.startsWith(c.refus)) << refusLivret.toStdString();
                    continue;
                }
                // Drawn whole: each question read over its own boxes, from
                // the reader program alone, and a box printed in every cell
                // it reads.
                ASSERT_EQ(refusImpression, QString());
                ASSERT_EQ(refusLivret, QString());
                ASSERT_NO_THROW(omr->GenereAUR(&feuilles, false));
                const QString aur = dossier.filePath(nom + QStringLiteral(".AUR"));
                EXPECT_EQ(CodesDesChamps(aur), (QStringList{QStringLiteral("123"), QStringLiteral("123")}));
                QString faute;
                const QList<Champ> champs = LitProgramme(LignesFichier(aur), faute);
                ASSERT_TRUE(faute.isEmpty()) << faute.toStdString();
                const TPageAvecPb& feuille = *feuilles.DonnePageIdx(0);
                const qint32 decalage = feuille.ConfigImpression()->DecalGauche_RectoOK();
                // The printed page's band down to the last row read, at 600 dpi.
                int derniereLigne = 0;
                for (const Champ& champ : champs)
                    for (const Champ::Cellule& cel : champ.cellules)
                        derniereLigne = qMax(derniereLigne, cel.ligne);
                const QImage bande = BandeImprimee(
                    pdf, 1,
                    QRect(0, 0, CentiemeVersPixel(feuille.TailleHorizontalReel() + decalage, kDpi),
                          CentiemeVersPixel(HautCellule(feuille, derniereLigne + 2), kDpi)),
                    dossier.filePath(nom));
                int boites = 0;
                for (const Champ& champ : champs)
                    for (const Champ::Cellule& cel : champ.cellules)
                        if (cel.code != u'*') {
                            EXPECT_TRUE(BoiteDansCellule(bande, feuille, cel.colonne, cel.ligne,
                                                         QPoint(CentiemeVersPixel(decalage, kDpi), 0))
                                            .trouvee)
                                << "no box printed in column " << cel.colonne << ", row " << cel.ligne;
                            ++boites;
                        }
                EXPECT_EQ(boites, 6);
                QStringList textes;
                for (const MotImprime& m :
                     MotsImprimes(pdf, 1, feuilles.DonnePageIdx(0)->ConfigImpression()->DecalGauche_RectoOK(),
                                  dossier.filePath(nom + QStringLiteral(".html"))))
                    textes << m.texte;
                // Words side by side may be read as one.
                EXPECT_EQ(textes.join(u' ').count(QStringLiteral("Question")), 2)
                    << textes.join(u' ').toStdString();
            }
}

// Documents laid out by this version (a table showing a scale, "Tableau 1",
// three questions of four answers taking one; a table of its answers'
// labels, "Tableau 2", two questions of three), saved with automatic layout
// off, then opened by the previous version, laid out again from their
// records and saved by it (resauvegardes/TABLEAUXn.dvs, n the swap: 1 by
// the document, 2 by the drawing): the tables' records lost what their
// boxes were drawn for, the tables' sets kept the mark that they held it.
// Opened here and edited (or not), each table is refused until laid out
// again, the reader files, the scanner's points and zones, the print and
// the booklet print alike; laid out again, every row is read over the
// answers it has now, from the reader program alone, and printed where it
// is read (the ink). Before, a row's answers edited in the scale's table
// were written and read under the codes of the answers that stood there
// before, with no word.
TEST_F(MarquesQuali, TableWhoseRecordAnOlderProgramSavedAgainIsRefusedUntilLaidOutAgain)
{
    SKIP_SANS_OUTIL("pdftoppm");
    const auto retire = [](TLDVNode& d, int Rang, int k) {
        TDVQuali* q = Question(d, Rang);
        d.Delete(d.IndexOfDVObjet(q->Fils(k)));
    };
    struct Cas
    {
        const char* nom;
        std::function<void(TLDVNode&)> edite;
        QStringList codes; // per question, once laid out again
    };
    const QString quatre = QStringLiteral("1234"), trois = QStringLiteral("123");
    const Cas cas[] = {
        {"nothing edited", [](TLDVNode&) {}, {quatre, quatre, quatre, trois, trois}},
        {"a row's answer removed from its middle",
         [&](TLDVNode& d) { retire(d, 1, 1); },
         {quatre, trois, quatre, trois, trois}},
        {"a row's answers swapped",
         [](TLDVNode& d) {
             TDVQuali* q = Question(d, 2);
             d.Delete(d.IndexOfDVObjet(q->Fils(1)));
             auto rarement = CreateObjetDV<TDVReponse>(&d);
             rarement->SetLibelle(QStringLiteral("Rarement"));
             d.InsertChild(d.IndexOfDVObjet(q->Fils(2)), std::move(rarement));
         },
         {quatre, quatre, quatre, trois, trois}},
        {"a row's answer renamed",
         [](TLDVNode& d) { Question(d, 0)->Fils(2)->SetLibelle(QStringLiteral("Parfois")); },
         {quatre, quatre, quatre, trois, trois}},
        {"a row's last answer removed",
         [&](TLDVNode& d) { retire(d, 1, 3); },
         {quatre, trois, quatre, trois, trois}},
    };
    const auto perdu = [](int Tableau) {
        return QStringLiteral(
                   "Le tableau « Tableau %1 » a été enregistré depuis sa mise en page par une version "
                   "précédente du programme, qui n'a pas gardé les réponses pour lesquelles ses cases "
                   "ont été dessinées : rien ne dit plus ce que chaque case veut dire. Refaites la mise "
                   "en page.")
            .arg(Tableau);
    };
    const auto dessins = [](const TLDVNode& d) {
        QList<TOMR_GTableau*> l;
        for (int i = 0; i < d.Count(); ++i)
            if (auto* debut = dynamic_cast<TDVDebTableau*>(d.GetObjetDV(i)))
                l << dynamic_cast<TOMR_GTableau*>(
                    dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR())->ObjetDessin());
        return l;
    };
    int k = 0;
    for (int echange = 0; echange < 4; ++echange)
        for (const Cas& c : cas) {
            SCOPED_TRACE(
                QStringLiteral("%1, swapped %2").arg(QString::fromLatin1(c.nom)).arg(echange).toStdString());
            const QString nom = QStringLiteral("REPRIS%1").arg(k++);
            const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
            ASSERT_TRUE(QFile::copy(
                SourcePath(QStringLiteral("tests/paper/drawings/resauvegardes/TABLEAUX%1.dvs").arg(echange)),
                fichier));
            TLDVNode document;
            ASSERT_TRUE(document.LoadFromFile(fichier, false, false));
            auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
            ASSERT_FALSE(omr->MiseEnPageAuto());
            c.edite(document);
            TPanelPtbx panneau;
            panneau.resize(794, 1123);
            TGPageListConception pages{QDir::tempPath()};
            pages.SetWhereToDraw(&panneau);
            MetEnPage(document, pages);
            QList<TOMR_GTableau*> tableaux = dessins(document);
            ASSERT_EQ(tableaux.size(), 2);
            for (int t = 0; t < 2; ++t) {
                ASSERT_NE(tableaux[t], nullptr);
                // The fixture's records: what the boxes were drawn for is gone.
                EXPECT_FALSE(tableaux[t]->ReponsesDessinees().Complet);
                EXPECT_EQ(tableaux[t]->RefusLecture().toStdString(), perdu(t + 1).toStdString());
            }
            const QString refus = perdu(1);
            EXPECT_EQ(DefautDeLecture(pages).toStdString(), refus.toStdString());
            const std::pair<const char*, std::function<void()>> ecrivains[] = {
                {".AUR", [&] { omr->GenereAUR(&pages, false); }},
                {".MAX", [&] { omr->GenereMAX(&pages, false); }},
                {".SCA", [&] { omr->GenereSCA(false); }}};
            for (const auto& [extension, ecrit] : ecrivains) {
                try {
                    ecrit();
                    ADD_FAILURE() << extension << " written";
                } catch (const Exception& e) {
                    EXPECT_TRUE(e.Message().startsWith(refus))
                        << extension << ": " << e.Message().toStdString();
                }
                EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QString::fromLatin1(extension))))
                    << extension;
            }
            QStringList sca;
            EXPECT_THROW(tableaux[0]->DonneSCA(sca, 0, 0, 0, 0, false), Exception);
            TListRepDecodeScan zones;
            EXPECT_THROW(tableaux[0]->GetListeRep(zones), Exception);
            QString refusLivret;
            const QString refusImpression =
                ImprimeFormulaire(pages, dossier.filePath(nom + QStringLiteral(".pdf")), refusLivret);
            EXPECT_TRUE(refusImpression.startsWith(refus)) << refusImpression.toStdString();
            EXPECT_TRUE(refusLivret.startsWith(refus)) << refusLivret.toStdString();
            // Saved here as it stands and opened again: still refused.
            {
                TLDVNode encore;
                TPanelPtbx panneauEncore;
                panneauEncore.resize(794, 1123);
                TGPageListConception pagesEncore{QDir::tempPath()};
                pagesEncore.SetWhereToDraw(&panneauEncore);
                RouvreSansMiseEnPageAuto(document, encore, pagesEncore, fichier, dossier.path(),
                                         [](TLDVNode& d, TGPageListConception& p) { MetEnPage(d, p); });
                EXPECT_EQ(DefautDeLecture(pagesEncore).toStdString(), refus.toStdString());
            }

            // Laid out again: read as it stands, then kept so once saved and
            // opened again from the records this version writes.
            omr->SetMiseEnPageAuto(true);
            TPanelPtbx panneauNeuf;
            panneauNeuf.resize(794, 1123);
            TGPageListConception neuves{QDir::tempPath()};
            neuves.SetWhereToDraw(&panneauNeuf);
            MetEnPage(document, neuves);
            TLDVNode relu;
            TPanelPtbx panneauRelu;
            panneauRelu.resize(794, 1123);
            TGPageListConception relues{QDir::tempPath()};
            relues.SetWhereToDraw(&panneauRelu);
            RouvreSansMiseEnPageAuto(document, relu, relues, fichier, dossier.path(),
                                     [](TLDVNode& d, TGPageListConception& p) { MetEnPage(d, p); });
            for (TOMR_GTableau* t : dessins(relu)) {
                ASSERT_NE(t, nullptr);
                EXPECT_TRUE(t->ReponsesDessinees().Complet);
            }
            auto* omrRelu = dynamic_cast<TOptionDocOMR*>(relu.ParametresOMR());
            try {
                omrRelu->GenereAUR(&relues, false);
            } catch (const Exception& e) {
                ADD_FAILURE() << "reader files refused once laid out again: " << e.Message().toStdString();
                continue;
            }
            const QString aur = dossier.filePath(nom + QStringLiteral(".AUR"));
            EXPECT_EQ(CodesDesChamps(aur), c.codes);
            // A box printed in every cell the program reads, none in any
            // other cell in and around the tables' cells.
            QString faute;
            const QList<Champ> champs = LitProgramme(LignesFichier(aur), faute);
            ASSERT_TRUE(faute.isEmpty()) << faute.toStdString();
            std::set<std::pair<int, int>> lues;
            int premiereColonne = INT_MAX, derniereColonne = 0, premiereLigne = INT_MAX, derniereLigne = 0;
            for (const Champ& champ : champs)
                for (const Champ::Cellule& cel : champ.cellules)
                    if (cel.code != u'*') {
                        lues.insert({cel.colonne, cel.ligne});
                        premiereColonne = qMin(premiereColonne, cel.colonne);
                        derniereColonne = qMax(derniereColonne, cel.colonne);
                        premiereLigne = qMin(premiereLigne, cel.ligne);
                        derniereLigne = qMax(derniereLigne, cel.ligne);
                    }
            // Printed through the program's printer, the booklet print too.
            const QString pdf = dossier.filePath(nom + QStringLiteral("-neuf.pdf"));
            QString refusLivretNeuf;
            ASSERT_EQ(ImprimeFormulaire(relues, pdf, refusLivretNeuf).toStdString(), "");
            ASSERT_EQ(refusLivretNeuf.toStdString(), "");
            const TPageAvecPb& feuille = *relues.DonnePageIdx(0);
            const qint32 decalage = feuille.ConfigImpression()->DecalGauche_RectoOK();
            premiereColonne = qMax(1, premiereColonne - 3);
            derniereColonne = qMin(feuille.NbMarque(), derniereColonne + 3);
            premiereLigne = qMax(1, premiereLigne - 2);
            derniereLigne += 3;
            const int x0 = CentiemeVersPixel(GaucheCellule(feuille, derniereColonne) + decalage, kDpi) - 40;
            const int x1 =
                CentiemeVersPixel(GaucheCellule(feuille, premiereColonne) + feuille.IncX() + decalage, kDpi) + 40;
            const int y0 = CentiemeVersPixel(HautCellule(feuille, premiereLigne), kDpi) - 40;
            const int y1 = CentiemeVersPixel(HautCellule(feuille, derniereLigne + 1), kDpi) + 40;
            const QImage bande = BandeImprimee(pdf, 1, QRect(x0, y0, x1 - x0, y1 - y0), dossier.filePath(nom));
            const QPoint decal(CentiemeVersPixel(decalage, kDpi) - x0, -y0);
            int imprimees = 0;
            for (int col = premiereColonne; col <= derniereColonne; ++col)
                for (int lig = premiereLigne; lig <= derniereLigne; ++lig) {
                    const bool trouvee = BoiteDansCellule(bande, feuille, col, lig, decal).trouvee;
                    EXPECT_EQ(trouvee, lues.count({col, lig}) != 0) << "column " << col << ", row " << lig;
                    imprimees += trouvee ? 1 : 0;
                }
            EXPECT_EQ(imprimees, int(lues.size()));
        }
}

// Which clock tracks a page uses, when only those are printed, is asked of
// the boxes themselves: a table whose last row lost all its answers once
// drawn no longer takes that row's track, before any reader file asked.
// A table laid out by this program before its set carried the mark of a
// drawn record (the block, no mark), opened where its drawing is not built
// and saved: the set gains the mark from the record it keeps, so that an
// older program dropping the block later leaves a table refused, not
// misread. A record whose block was already dropped gains nothing. Judged on
// the set's bytes: its level ends with the mark. Before: the mark written
// back as read, 00 for the table laid out here.
TEST_F(MarquesQuali, TableSetSavedWithItsRecordUnreadKeepsTheMarkOfWhatItWasDrawnFor)
{
    const auto ecrit = [](TPropAppliOMRDebTableau& Jeu) {
        TMemoryStream s;
        Jeu.SaveToStream(s);
        return s.Data();
    };
    // The table's level is the record's last: its length (18), its fields,
    // the mark. Without the mark: the level as written before it existed,
    // and the record's block length put right.
    const auto sansMarque = [](const QByteArray& Enregistrement) {
        EXPECT_TRUE(Enregistrement.right(22).startsWith(Hex("12000000")));
        QByteArray r = Enregistrement.left(Enregistrement.size() - 22) + Hex("11000000") +
                       Enregistrement.right(18).left(17);
        qToLittleEndian(qint32(r.size() - 8), r.data() + 4);
        return r;
    };
    const auto reecrit = [&](const QByteArray& Enregistrement) {
        TLDVNode autre;
        auto debut = CreateObjetDV<TDVDebTableau>(&autre);
        auto* jeu = dynamic_cast<TPropAppliOMRDebTableau*>(debut->PropAppliOMR());
        autre.AddObjetDV(std::move(debut));
        TMemoryStream lu(Enregistrement);
        jeu->LoadFromStream(lu);
        EXPECT_EQ(jeu->ObjetDessin(), nullptr);
        EXPECT_FALSE(jeu->DessinMemoire().isEmpty());
        return ecrit(*jeu);
    };
    for (int echange = 0; echange < 4; ++echange) {
        SCOPED_TRACE(echange);
        // Laid out here: its record holds what its boxes were drawn for.
        TLDVNode document;
        TPropAppliOMRDebTableau* jeu =
            AjouteTableau(document, echange, 3, {QStringLiteral("Pomme"), QStringLiteral("Poire")});
        TPanelPtbx panneau;
        panneau.resize(794, 1123);
        TGPageListConception pages{QDir::tempPath()};
        pages.SetWhereToDraw(&panneau);
        MetEnPage(document, pages);
        const QByteArray dessine = ecrit(*jeu);
        ASSERT_TRUE(dessine.endsWith(Hex("01")));
        const QByteArray avant = sansMarque(dessine);
        const QByteArray apres = reecrit(avant);
        EXPECT_TRUE(BytesEqual(dessine, apres));

        // Re-saved by the previous version: the block dropped, the mark kept.
        TLDVNode repris;
        ASSERT_TRUE(repris.LoadFromFile(
            SourcePath(QStringLiteral("tests/paper/drawings/resauvegardes/TABLEAUX%1.dvs").arg(echange)),
            false, false));
        for (int i = 0; i < repris.Count(); ++i)
            if (auto* t = dynamic_cast<TDVDebTableau*>(repris.GetObjetDV(i))) {
                const QByteArray garde = ecrit(*dynamic_cast<TPropAppliOMRDebTableau*>(t->PropAppliOMR()));
                EXPECT_TRUE(garde.endsWith(Hex("01")));
                EXPECT_TRUE(BytesEqual(garde, reecrit(garde)));
                EXPECT_TRUE(BytesEqual(garde.chopped(1) + Hex("00"), reecrit(sansMarque(garde))));
            }
    }
}

TEST_F(MarquesQuali, UsefulTracksFollowTheBoxesATableReads)
{
    TLDVNode document;
    document.SetFichier(dossier.filePath(QStringLiteral("PISTES.dvs")));
    AjouteTableau(document, 0, 3, {QStringLiteral("Oui"), QStringLiteral("Non")});
    TPanelPtbx panneau;
    panneau.resize(794, 1123);
    TGPageListConception pages{QDir::tempPath()};
    pages.SetWhereToDraw(&panneau);
    MetEnPage(document, pages);
    TOMR_GTableau* dessin = DessinDuTableau(document);
    ASSERT_NE(dessin, nullptr);
    const qint32 ligne = dessin->Case(3, 1)->DonneAURY(false);
    TPageAvecPb& page = *pages.DonnePageIdx(0);
    QList<qint32> avant;
    page.DonnePistesUtiles(avant);
    ASSERT_TRUE(avant.contains(ligne));
    TDVQuali* q = Question(document, 2);
    while (q->NbReponsesReelles() > 0)
        document.Delete(document.IndexOfDVObjet(q->Fils(0)));
    QList<qint32> apres;
    page.DonnePistesUtiles(apres);
    EXPECT_FALSE(apres.contains(ligne));
    EXPECT_EQ(apres.size(), avant.size() - 1);
}

namespace {

// What the reader sends, place by place, for the first sheet of the
// program in the file: a field's codes (sorted), or the text a writing
// line puts in the record for a zone it does not read.
QStringList PlacesDuProgramme(const QString& Aur)
{
    const QList<QByteArray> lignes = LignesFichier(Aur);
    QString faute;
    const QList<Champ> champs = LitProgramme(lignes, faute);
    EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
    QStringList places;
    qsizetype champ = 0;
    bool corps = false;
    for (const QByteArray& l : lignes) {
        if (l.startsWith("LABEL ")) {
            if (corps)
                break;
            corps = l == "LABEL 10";
            continue;
        }
        if (!corps)
            continue;
        if (l.startsWith("FIELDXY 0 1 ") && champ < champs.size()) {
            QString codes;
            for (const Champ::Cellule& c : champs.at(champ).cellules)
                if (c.code != u'*')
                    codes.append(c.code);
            std::sort(codes.begin(), codes.end());
            places << codes;
            ++champ;
        } else if (l.startsWith("WRITEC 0 ")) {
            places << QString::fromLatin1(l.mid(9));
        }
    }
    return places;
}

} // namespace

// A question printed on the sheet with nothing the reader can read of it (a
// closed question without answers, ranked or not, an open text of letter
// boxes without a character) has no field in the reader program, and the program names no question: every
// later mark of the sheet would be read as the question's before. Laid out
// now, or opened again with automatic layout off; or emptied once drawn, its
// drawing kept, formed again on its page, or rebuilt from the record the
// document stored: the three reader files, the print and the booklet print
// are refused, naming the question and what to do. Questions that keep their
// place however little the reader reads of them are written, each place read
// from the program's file alone. Before: every one of these forms was
// written, its program giving "123 123" for three questions (the third's
// marks read as the second's), or the emptied question's three codes.
TEST_F(MarquesQuali, QuestionsWithNothingToReadAreRefusedNotLeftOutOfTheReaderProgram)
{
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const auto texte = [](TLDVNode& d, qint32 Presentation, qint32 Caracteres) {
        auto t = CreateObjetDV<TDVTexte>(&d);
        t->SetLibelle(QStringLiteral("Question 2"));
        t->SetNbCaracteres(Caracteres);
        dynamic_cast<TPropAppliOMRTexte*>(t->PropAppliOMR())->Presentation = Presentation;
        d.AddObjetDV(std::move(t));
    };
    const auto fermee = [](TLDVNode& d, int Reponses, bool Ordonnee) {
        Tiree t;
        t.labels = Reponses;
        t.ordonnee = Ordonnee;
        AjouteQuestion(d, t, 2);
    };
    const auto vide = [](TLDVNode& d, TOptionDocOMR&) {
        TDVQuali* q = Question(d, 1);
        while (q->NbReponsesReelles() > 0)
            d.Delete(d.IndexOfDVObjet(q->Fils(0)));
    };
    const QString sansReponse = QStringLiteral(
        "La question 2 « Question 2 » n'a aucune réponse à marquer : rien ne serait lu pour elle, et le "
        "lecteur lirait les marques des questions suivantes pour celles d'avant. Donnez-lui ses réponses, "
        "puis refaites la mise en page.");
    struct Cas
    {
        const char* nom;
        std::function<void(TLDVNode&)> cree;
        std::function<void(TLDVNode&, TOptionDocOMR&)> edite; // once drawn
        bool rouvrable;
        QString refus;      // empty: written
        QStringList places; // the second question's, when written
    };
    const Cas cas[] = {
        {"a closed question without answers",
         [&](TLDVNode& d) { fermee(d, 0, false); },
         nullptr,
         true,
         sansReponse,
         {}},
        {"a ranked closed question without answers",
         [&](TLDVNode& d) { fermee(d, 0, true); },
         nullptr,
         true,
         sansReponse,
         {}},
        {"an open text of letter boxes without a character",
         [&](TLDVNode& d) { texte(d, 0, 0); },
         nullptr,
         true,
         QStringLiteral("La question 2 « Question 2 » n'a aucun caractère à écrire : rien ne serait lu pour "
                        "elle, et le lecteur lirait les marques des questions suivantes pour celles d'avant. "
                        "Donnez-lui un nombre de caractères, puis refaites la mise en page."),
         {}},
        // Its drawing still holds the boxes of the answers it had: they
        // would be read as answers the question no longer has.
        {"a closed question emptied once drawn",
         [&](TLDVNode& d) { fermee(d, 3, false); },
         vide,
         true,
         QStringLiteral("La question 2 « Question 2 » a changé depuis sa mise en page : elle n'a plus aucune "
                        "réponse, ses cases seraient lues pour des réponses qu'elle n'a pas. Rendez-lui ses "
                        "réponses, puis refaites la mise en page."),
         {}},
        {"a closed question emptied once drawn, then formed again on its page",
         [&](TLDVNode& d) { fermee(d, 3, false); },
         [&](TLDVNode& d, TOptionDocOMR& omr) {
             vide(d, omr);
             omr.FormeInitiale2(d.IndexOfDVObjet(Question(d, 1)));
         },
         false,
         sansReponse,
         {}},
        {"an open text written by hand",
         [&](TLDVNode& d) { texte(d, 1, 12); },
         nullptr,
         true,
         QString(),
         {QStringLiteral("\"&\"")}},
        {"an open text of two letter boxes",
         [&](TLDVNode& d) { texte(d, 0, 2); },
         nullptr,
         true,
         QString(),
         {alphabet, alphabet}},
        {"a closed question of one answer",
         [&](TLDVNode& d) { fermee(d, 1, false); },
         nullptr,
         true,
         QString(),
         {QStringLiteral("1")}},
    };
    int k = 0;
    for (const Cas& c : cas)
        for (bool rouvert : {false, true}) {
            if (rouvert && !c.rouvrable)
                continue;
            SCOPED_TRACE(
                QStringLiteral("%1%2")
                    .arg(QString::fromLatin1(c.nom), rouvert ? QStringLiteral(", opened again") : QString())
                    .toStdString());
            const QString nom = QStringLiteral("RIEN%1").arg(k++);
            const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
            TLDVNode cree;
            cree.SetFichier(fichier);
            Tiree simple;
            simple.labels = 3;
            AjouteQuestion(cree, simple, 1);
            c.cree(cree);
            AjouteQuestion(cree, simple, 3);
            cree.AddObjetDV(CreateObjetDV<TDVReponse>(&cree));
            TPanelPtbx panneau;
            panneau.resize(794, 1123);
            TGPageListConception pages{QDir::tempPath()};
            pages.SetWhereToDraw(&panneau);
            MetEnPage(cree, pages);
            if (c.edite)
                c.edite(cree, *dynamic_cast<TOptionDocOMR*>(cree.ParametresOMR()));
            TLDVNode relu;
            TPanelPtbx panneauRelu;
            panneauRelu.resize(794, 1123);
            TGPageListConception pagesRelues{QDir::tempPath()};
            pagesRelues.SetWhereToDraw(&panneauRelu);
            if (rouvert)
                RouvreSansMiseEnPageAuto(cree, relu, pagesRelues, fichier, dossier.path(),
                                         [](TLDVNode& d, TGPageListConception& p) { MetEnPage(d, p); });
            TLDVNode& document = rouvert ? relu : cree;
            TGPageListConception& feuilles = rouvert ? pagesRelues : pages;
            auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
            const QString aur = dossier.filePath(nom + QStringLiteral(".AUR"));
            if (c.refus.isEmpty()) {
                EXPECT_EQ(DefautDeLecture(feuilles), QString());
                try {
                    omr->GenereAUR(&feuilles, false);
                } catch (const Exception& e) {
                    ADD_FAILURE() << "reader program refused: " << e.Message().toStdString();
                    continue;
                }
                const QStringList attendues =
                    QStringList{QStringLiteral("123")} + c.places + QStringList{QStringLiteral("123")};
                EXPECT_EQ(PlacesDuProgramme(aur), attendues);
                continue;
            }
            EXPECT_EQ(DefautDeLecture(feuilles).toStdString(), c.refus.toStdString());
            // Left off by the layout, as a question that cannot be drawn.
            if (!c.edite)
                for (int i = 0; i < document.Count(); ++i) {
                    auto* q = dynamic_cast<TObjetDVBase*>(document.GetObjetDV(i));
                    if (q != nullptr && q->Libelle() == QStringLiteral("Question 2")) {
                        EXPECT_EQ(dynamic_cast<TPropAppliOMR*>(q->PropAppliOMR())->ObjetDessin(), nullptr);
                    }
                }
            const auto refuse = [&](const char* Quoi, const std::function<void()>& Ecrit) {
                try {
                    Ecrit();
                    ADD_FAILURE() << Quoi << " written";
                } catch (const Exception& e) {
                    EXPECT_TRUE(e.Message().startsWith(c.refus)) << Quoi << ": " << e.Message().toStdString();
                }
            };
            refuse(".AUR", [&] { omr->GenereAUR(&feuilles, false); });
            refuse(".MAX", [&] { omr->GenereMAX(&feuilles, false); });
            refuse(".SCA", [&] { omr->GenereSCA(false); });
            for (const char* extension : {".AUR", ".MAX", ".SCA"})
                EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QLatin1String(extension)))) << extension;
            if (QFile::exists(aur))
                ADD_FAILURE() << "places read: "
                              << PlacesDuProgramme(aur).join(QLatin1Char(' ')).toStdString();
            QString refusLivret;
            const QString refusImpression =
                ImprimeFormulaire(feuilles, dossier.filePath(nom + QStringLiteral(".pdf")), refusLivret);
            EXPECT_TRUE(refusImpression.startsWith(c.refus)) << "print: " << refusImpression.toStdString();
            EXPECT_TRUE(refusLivret.startsWith(c.refus)) << "booklet: " << refusLivret.toStdString();
        }
}

namespace {

// What the reader program makes of each box it reads, field by field in
// the program's order, read from the file alone: the cell, and what data
// entry stores for the code read there. The first field is the first
// question's, the last the last question's, each read by its labels; the
// fields between are the question between's: read by its labels when it
// is a closed question (Milieu not empty), as the character itself
// otherwise.
QStringList LecturesDesCases(const QString& Aur, const QStringList& Premiere, const QStringList& Milieu,
                             const QStringList& Derniere)
{
    QString faute;
    const QList<Champ> champs = LitProgramme(LignesFichier(Aur), faute);
    EXPECT_TRUE(faute.isEmpty()) << faute.toStdString();
    QStringList lues;
    for (qsizetype f = 0; f < champs.size(); ++f) {
        const QStringList& libelles = f == 0 ? Premiere : f + 1 == champs.size() ? Derniere : Milieu;
        QStringList champ;
        for (const Champ::Cellule& c : champs.at(f).cellules) {
            if (c.code == u'*')
                continue;
            const qsizetype k = kCodes.indexOf(c.code);
            const QString lu = libelles.isEmpty() ? QString(c.code)
                               : k >= 0 && k < libelles.size()
                                   ? libelles.at(k)
                                   : QStringLiteral("<code %1 sans réponse>").arg(c.code);
            // The case of its letters aside, as whoever reads the sheet.
            champ << QStringLiteral("%1,%2=%3").arg(c.colonne).arg(c.ligne).arg(lu.toLower());
        }
        lues << champ.join(QLatin1Char(' '));
    }
    return lues;
}

} // namespace

// A question drawn on the sheet and edited once laid out, as a designer
// does: a closed question whose answers are removed (in the middle, at the
// end), swapped, inserted or added after the last; an open text of letter
// boxes whose character count is set to 0, 3 or 20; and questions whose
// presentation gives the reader nothing at all (a number in rectangles, a
// date in boxes). Each judged in the session and once saved with automatic
// layout off and opened again, by the reader program alone: every box it
// reads gives the answer it gave when the sheet was laid out (the label
// printed beside it then), or the three reader files, the print and the
// booklet print are refused, naming the question. Before: every edit was
// written, each moved box read as its neighbour's answer (under
// « Groseille », once it was removed, the code data entry stores as
// « Figue »), the letter grid read 3 of its 6 characters or 20 fields, and
// the question after a number in rectangles had its marks read as the
// number's.
TEST_F(MarquesQuali, DrawingsEditedOnceLaidOutReadWhatTheyPrintOrAreRefused)
{
    const QStringList fruits{QStringLiteral("Poire"), QStringLiteral("Abricot"), QStringLiteral("Groseille"),
                             QStringLiteral("Figue"), QStringLiteral("Pomme")};
    const auto fermee = [&fruits](TLDVNode& d) {
        auto q = QualiEssai(&d, QStringLiteral("Question 2"), fruits);
        q->SetRepQuali(TTypeRepQuali::tqUneSeule);
        q->SetNbReponses(1);
        d.AddObjetDV(std::move(q));
    };
    const auto lettres = [](TLDVNode& d) {
        auto t = CreateObjetDV<TDVTexte>(&d);
        t->SetLibelle(QStringLiteral("Question 2"));
        t->SetNbCaracteres(6);
        dynamic_cast<TPropAppliOMRTexte*>(t->PropAppliOMR())->Presentation = 0;
        d.AddObjetDV(std::move(t));
    };
    const auto nombre = [](TOMR_StyleQuanti Style) {
        return [Style](TLDVNode& d) {
            auto n = CreateObjetDV<TDVQuanti>(&d);
            n->SetLibelle(QStringLiteral("Question 2"));
            n->SetMax(999);
            dynamic_cast<TPropAppliOMRQuanti*>(n->PropAppliOMR())->Style = Style;
            d.AddObjetDV(std::move(n));
        };
    };
    const auto dateEnCases = [](TLDVNode& d) {
        auto n = CreateObjetDV<TDVDate>(&d);
        n->SetLibelle(QStringLiteral("Question 2"));
        dynamic_cast<TPropAppliOMRDate*>(n->PropAppliOMR())->DateStyle = TQuestDateStyle::qdsCases;
        d.AddObjetDV(std::move(n));
    };
    const auto reponse = [](TLDVNode& d, int k) { return d.IndexOfDVObjet(Question(d, 1)->Fils(k)); };
    const auto insere = [reponse](TLDVNode& d, int k, const QString& Libelle) {
        auto r = CreateObjetDV<TDVReponse>(&d);
        r->SetLibelle(Libelle);
        d.InsertChild(reponse(d, k), std::move(r));
    };
    const auto caracteres = [](int n) {
        return [n](TLDVNode& d) {
            for (int i = 0; i < d.Count(); ++i)
                if (auto* t = dynamic_cast<TDVTexte*>(d.GetObjetDV(i)))
                    t->SetNbCaracteres(n);
        };
    };
    const QString change = QStringLiteral("La question 2 « Question 2 » a changé depuis sa mise en page : ");
    const QString rien = QStringLiteral(
        "La question 2 « Question 2 » n'a sur le papier rien que le lecteur lise : rien ne serait lu pour "
        "elle, et le lecteur lirait les marques des questions suivantes pour celles d'avant. Donnez-lui une "
        "présentation que le lecteur lit (des cases, un peigne), puis refaites la mise en page.");
    const auto autreCompte = [&change](int n) -> QString {
        return change + QStringLiteral("elle prend maintenant %1 caractère(s), sa mise en page en imprime 6. "
                                       "Refaites la mise en page.")
                            .arg(n);
    };
    const auto maximum = [](double Max) {
        return [Max](TLDVNode& d) {
            for (int i = 0; i < d.Count(); ++i)
                if (auto* n = dynamic_cast<TDVQuanti*>(d.GetObjetDV(i)))
                    n->SetMax(Max);
        };
    };
    const auto heure = [](TLDVNode& d) {
        auto h = CreateObjetDV<TDVHeure>(&d);
        h->SetLibelle(QStringLiteral("Question 2"));
        h->SetHeureDeb(0);
        h->SetHeureFin((23.0 + 59.0 / 60) / 24);
        dynamic_cast<TPropAppliOMRHeure*>(h->PropAppliOMR())->Style = TQuestHeureStyle::qhsHorizontal;
        d.AddObjetDV(std::move(h));
    };
    const auto autresBornes = [&change](const QString& Quoi, int Cases) -> QString {
        return change + QStringLiteral("ses %1 ne s'écrivent plus dans les %2 cases que sa mise en page "
                                       "imprime. Refaites la mise en page.")
                            .arg(Quoi)
                            .arg(Cases);
    };
    const auto peigne = [](TLDVNode& d) {
        auto t = CreateObjetDV<TDVTexte>(&d);
        t->SetLibelle(QStringLiteral("Question 2"));
        t->SetNbCaracteres(6);
        dynamic_cast<TPropAppliOMRTexte*>(t->PropAppliOMR())->Presentation = 1;
        d.AddObjetDV(std::move(t));
    };
    const auto presentationTexte = [](qint32 Presentation) {
        return [Presentation](TLDVNode& d) {
            for (int i = 0; i < d.Count(); ++i)
                if (auto* t = dynamic_cast<TDVTexte*>(d.GetObjetDV(i)))
                    dynamic_cast<TPropAppliOMRTexte*>(t->PropAppliOMR())->Presentation = Presentation;
        };
    };
    const auto presentationNombre = [](TOMR_StyleQuanti Style) {
        return [Style](TLDVNode& d) {
            for (int i = 0; i < d.Count(); ++i)
                if (auto* n = dynamic_cast<TDVQuanti*>(d.GetObjetDV(i)))
                    dynamic_cast<TPropAppliOMRQuanti*>(n->PropAppliOMR())->Style = Style;
        };
    };
    const QString autrePresentation =
        change + QStringLiteral("sa présentation n'est plus celle que sa mise en "
                                "page imprime. Refaites la mise en page.");
    struct Cas
    {
        const char* nom;
        std::function<void(TLDVNode&)> cree;
        std::function<void(TLDVNode&)> edite; // once laid out; none: as laid out
        QString refus;                        // empty: read as laid out
        // Once opened again, when the refusal says something else: the
        // drawing then takes the question's presentation as it is now.
        QString refusRouvert = QString();
    };
    const Cas cas[] = {
        {"a closed question, unedited", fermee, nullptr, QString()},
        {"a closed question, an answer in the middle removed", fermee,
         [&](TLDVNode& d) { d.Delete(reponse(d, 2)); },
         change + QStringLiteral(
                      "la case de « Groseille » serait lue comme « Figue ». Refaites la mise en page.")},
        {"a closed question, the last answer removed", fermee, [&](TLDVNode& d) { d.Delete(reponse(d, 4)); },
         change +
             QStringLiteral("la case de « Pomme » serait lue pour une réponse qu'elle n'a plus. Refaites "
                            "la mise en page.")},
        {"a closed question, two answers swapped", fermee,
         [&](TLDVNode& d) {
             d.Delete(reponse(d, 1));
             insere(d, 2, QStringLiteral("Abricot"));
         },
         change + QStringLiteral(
                      "la case de « Abricot » serait lue comme « Groseille ». Refaites la mise en page.")},
        {"a closed question, an answer inserted", fermee,
         [&](TLDVNode& d) { insere(d, 2, QStringLiteral("Kiwi")); },
         change +
             QStringLiteral("la case de « Groseille » serait lue comme « Kiwi ». Refaites la mise en page.")},
        // Not on the sheet: no box reads it, and every box reads as before.
        {"a closed question, an answer added after the last", fermee,
         [&](TLDVNode& d) { insere(d, 5, QStringLiteral("Kiwi")); }, QString()},
        {"a closed question, a label written in small letters", fermee,
         [](TLDVNode& d) { Question(d, 1)->Fils(0)->SetLibelle(QStringLiteral("poire")); }, QString()},
        {"letter boxes, unedited", lettres, nullptr, QString()},
        {"letter boxes, the count set to 0", lettres, caracteres(0), autreCompte(0)},
        {"letter boxes, the count set to 3", lettres, caracteres(3), autreCompte(3)},
        {"letter boxes, the count set to 20", lettres, caracteres(20), autreCompte(20)},
        {"digits from 0 to 999, unedited", nombre(TOMR_StyleQuanti::sHorizontale), nullptr, QString()},
        {"digits from 0 to 999, the maximum lowered to 990", nombre(TOMR_StyleQuanti::sHorizontale),
         maximum(990), QString()},
        {"digits from 0 to 999, the maximum lowered to 99", nombre(TOMR_StyleQuanti::sHorizontale),
         maximum(99), autresBornes(QStringLiteral("valeurs"), 30)},
        {"digits from 0 to 999, the maximum lowered to 599", nombre(TOMR_StyleQuanti::sHorizontale),
         maximum(599), autresBornes(QStringLiteral("valeurs"), 30)},
        {"a time in rows, unedited", heure, nullptr, QString()},
        {"a time in rows, its end moved to 10:00", heure,
         [](TLDVNode& d) {
             for (int i = 0; i < d.Count(); ++i)
                 if (auto* h = dynamic_cast<TDVHeure*>(d.GetObjetDV(i)))
                     h->SetHeureFin(10.0 / 24);
         },
         autresBornes(QStringLiteral("heures"), 33)},
        {"letter boxes, now written by hand", lettres, presentationTexte(1),
         change + QStringLiteral("elle s'écrit maintenant à la main, sa mise en page l'imprime en cases de "
                                 "lettres. Refaites la mise en page.")},
        {"a comb, now letter boxes", peigne, presentationTexte(0),
         change +
             QStringLiteral("elle s'écrit maintenant en cases de lettres, sa mise en page l'imprime pour "
                            "l'écriture à la main. Refaites la mise en page.")},
        // Kept as a picture either way.
        {"a comb, now a rectangle", peigne, presentationTexte(2), QString()},
        {"digits, now in rectangles", nombre(TOMR_StyleQuanti::sHorizontale),
         presentationNombre(TOMR_StyleQuanti::sRectangle), autrePresentation, rien},
        {"digits, now a comb", nombre(TOMR_StyleQuanti::sHorizontale),
         presentationNombre(TOMR_StyleQuanti::sPeigne), autrePresentation},
        {"a number in rectangles", nombre(TOMR_StyleQuanti::sRectangle), nullptr, rien},
        {"a number in separate rectangles", nombre(TOMR_StyleQuanti::sRectangleSepare), nullptr, rien},
        {"a date in boxes", dateEnCases, nullptr, rien},
    };
    int k = 0;
    for (const Cas& c : cas)
        for (bool rouvert : {false, true}) {
            SCOPED_TRACE(
                QStringLiteral("%1%2")
                    .arg(QString::fromLatin1(c.nom), rouvert ? QStringLiteral(", opened again") : QString())
                    .toStdString());
            const QString nom = QStringLiteral("EDITE%1").arg(k++);
            const QString fichier = dossier.filePath(nom + QStringLiteral(".dvs"));
            TLDVNode cree;
            cree.SetFichier(fichier);
            Tiree simple;
            simple.labels = 3;
            AjouteQuestion(cree, simple, 1);
            c.cree(cree);
            AjouteQuestion(cree, simple, 3);
            cree.AddObjetDV(CreateObjetDV<TDVReponse>(&cree));
            TPanelPtbx panneau;
            panneau.resize(794, 1123);
            TGPageListConception pages{QDir::tempPath()};
            pages.SetWhereToDraw(&panneau);
            MetEnPage(cree, pages);
            auto* omrCree = dynamic_cast<TOptionDocOMR*>(cree.ParametresOMR());
            const QString aur = dossier.filePath(nom + QStringLiteral(".AUR"));
            // The sheet as laid out: what each of its boxes reads.
            const bool fermee = Question(cree, 2) != nullptr; // three closed questions
            const auto lectures = [&aur, fermee](const TLDVNode& d) {
                return LecturesDesCases(aur, LibellesSaisis(d, 0),
                                        fermee ? LibellesSaisis(d, 1) : QStringList(),
                                        LibellesSaisis(d, fermee ? 2 : 1));
            };
            QStringList avant;
            if (c.refus.isEmpty() || c.edite) {
                ASSERT_EQ(DefautDeLecture(pages).toStdString(), "");
                omrCree->GenereAUR(&pages, false);
                avant = lectures(cree);
                ASSERT_GE(avant.size(), 2); // the first and last questions at least
                QFile::remove(aur);
            }
            if (c.edite)
                c.edite(cree);
            TLDVNode relu;
            TPanelPtbx panneauRelu;
            panneauRelu.resize(794, 1123);
            TGPageListConception pagesRelues{QDir::tempPath()};
            pagesRelues.SetWhereToDraw(&panneauRelu);
            if (rouvert)
                RouvreSansMiseEnPageAuto(cree, relu, pagesRelues, fichier, dossier.path(),
                                         [](TLDVNode& d, TGPageListConception& p) { MetEnPage(d, p); });
            TLDVNode& document = rouvert ? relu : cree;
            TGPageListConception& feuilles = rouvert ? pagesRelues : pages;
            auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
            QString refusLivret;
            const QString refusImpression =
                ImprimeFormulaire(feuilles, dossier.filePath(nom + QStringLiteral(".pdf")), refusLivret);
            if (c.refus.isEmpty()) {
                EXPECT_EQ(refusImpression.toStdString(), "");
                EXPECT_EQ(refusLivret.toStdString(), "");
                try {
                    omr->GenereAUR(&feuilles, false);
                } catch (const Exception& e) {
                    ADD_FAILURE() << "reader program refused: " << e.Message().toStdString();
                    continue;
                }
                // Every box reads what it read as laid out.
                const QStringList apres = lectures(document);
                ASSERT_EQ(apres.size(), avant.size());
                for (qsizetype f = 0; f < apres.size(); ++f)
                    EXPECT_EQ(apres.at(f).toStdString(), avant.at(f).toStdString()) << "field " << f + 1;
                continue;
            }
            const QString refus = rouvert && !c.refusRouvert.isEmpty() ? c.refusRouvert : c.refus;
            EXPECT_EQ(DefautDeLecture(feuilles).toStdString(), refus.toStdString());
            const std::pair<const char*, std::function<void()>> ecrivains[] = {
                {".AUR", [&] { omr->GenereAUR(&feuilles, false); }},
                {".MAX", [&] { omr->GenereMAX(&feuilles, false); }},
                {".SCA", [&] { omr->GenereSCA(false); }}};
            for (const auto& [extension, ecrit] : ecrivains) {
                try {
                    ecrit();
                    ADD_FAILURE() << extension << " written";
                } catch (const Exception& e) {
                    EXPECT_TRUE(e.Message().startsWith(refus))
                        << extension << ": " << e.Message().toStdString();
                }
                EXPECT_FALSE(QFile::exists(dossier.filePath(nom + QString::fromLatin1(extension))))
                    << extension;
            }
            EXPECT_TRUE(refusImpression.startsWith(refus)) << "the print: " << refusImpression.toStdString();
            EXPECT_TRUE(refusLivret.startsWith(refus)) << "the booklet print: " << refusLivret.toStdString();
        }
}

// A question the layout left off for having nothing to read keeps that
// refusal only while it still has nothing to read: given its answers back
// before the document is closed, it is refused as not laid out (the form
// would be read without it) until the layout is made again, and deleted it
// no longer stops the form. Before: the refusal kept telling the designer
// to give the question the answers it already had.
TEST_F(MarquesQuali, QuestionLeftOffForNoAnswerIsJudgedAsItIsNow)
{
    const QString sansReponse = QStringLiteral(
        "La question 2 « Question 2 » n'a aucune réponse à marquer : rien ne serait lu pour elle, et le "
        "lecteur lirait les marques des questions suivantes pour celles d'avant. Donnez-lui ses réponses, "
        "puis refaites la mise en page.");
    const QString nonPlacee = QStringLiteral(
        "La question 2 « Question 2 » n'est pas sur la mise en page : elle a été laissée de côté quand le "
        "lecteur n'aurait rien lu d'elle, et le formulaire serait lu sans elle. Refaites la mise en page.");
    const auto question2 = [](TLDVNode& d) -> TDVQuali* {
        for (int i = 0; i < d.Count(); ++i)
            if (auto* q = dynamic_cast<TDVQuali*>(d.GetObjetDV(i)))
                if (q->Libelle() == QStringLiteral("Question 2"))
                    return q;
        return nullptr;
    };
    const auto rendReponses = [&](TLDVNode& d) {
        for (const char* libelle : {"Pomme", "Poire"}) {
            auto r = CreateObjetDV<TDVReponse>(&d);
            r->SetLibelle(QString::fromLatin1(libelle));
            TDVQuali* q = question2(d);
            d.InsertChild(d.IndexOfDVObjet(q->Fils(q->NbReponsesReelles())), std::move(r));
        }
    };
    struct Cas
    {
        const char* nom;
        std::function<void(TLDVNode&)> edite;
        QString refus; // empty: written
    };
    const Cas cas[] = {
        {"left as it was", nullptr, sansReponse},
        {"given its answers back", rendReponses, nonPlacee},
        {"given its answers back, then emptied again",
         [&](TLDVNode& d) {
             rendReponses(d);
             TDVQuali* q = question2(d);
             while (q->NbReponsesReelles() > 0)
                 d.Delete(d.IndexOfDVObjet(q->Fils(0)));
         },
         sansReponse},
        {"deleted",
         [&](TLDVNode& d) {
             d.Delete(d.IndexOfDVObjet(question2(d)));
         },
         QString()},
    };
    int k = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString nom = QStringLiteral("LAISSEE%1").arg(k++);
        TLDVNode document;
        document.SetFichier(dossier.filePath(nom + QStringLiteral(".dvs")));
        Tiree simple;
        simple.labels = 3;
        AjouteQuestion(document, simple, 1);
        Tiree vide;
        vide.labels = 0;
        AjouteQuestion(document, vide, 2);
        AjouteQuestion(document, simple, 3);
        document.AddObjetDV(CreateObjetDV<TDVReponse>(&document));
        TPanelPtbx panneau;
        panneau.resize(794, 1123);
        TGPageListConception feuilles{QDir::tempPath()};
        feuilles.SetWhereToDraw(&panneau);
        MetEnPage(document, feuilles);
        ASSERT_EQ(DefautDeLecture(feuilles).toStdString(), sansReponse.toStdString());
        if (c.edite)
            c.edite(document);
        auto* omr = dynamic_cast<TOptionDocOMR*>(document.ParametresOMR());
        EXPECT_EQ(DefautDeLecture(feuilles).toStdString(), c.refus.toStdString());
        if (c.refus.isEmpty())
            continue;
        try {
            omr->GenereAUR(&feuilles, false);
            ADD_FAILURE() << ".AUR written";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(c.refus)) << e.Message().toStdString();
        }
        QString refusLivret;
        const QString refusImpression =
            ImprimeFormulaire(feuilles, dossier.filePath(nom + QStringLiteral(".pdf")), refusLivret);
        EXPECT_TRUE(refusImpression.startsWith(c.refus)) << "print: " << refusImpression.toStdString();
        // Laid out again, the question with its answers is drawn and read.
        if (c.refus == nonPlacee) {
            MetEnPage(document, feuilles);
            EXPECT_EQ(DefautDeLecture(feuilles), QString());
        }
    }
}
