/*
 * Writes and reads the labels added to enrichable closed questions, in two layouts. The old one is
 * a fixed directory with an entry per question, followed by the records it points to; the stream
 * one is a 13-byte header and a block whose records each carry their question's index. Both
 * identify a question by its place in the vector, so reading needs the same order as writing.
 * Before a record is applied, the question is cut back to its own labels, so reading again does
 * not add the same labels twice.
 */
#include "questionnaire/enrichissements.h"

#include "base/streamio.h"
#include "platform/ansicodec.h"
#include "platform/messagebox.h"
#include "platform/tmemorystream.h"
#include "questionnaire/fichierpformat.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tvultarquali.h"

namespace Enrichissements {

namespace {
// Shared by EcrireFlux and LireFlux, which both count on its length of five bytes.
QByteArray MagicE2()
{
    return QByteArrayLiteral("VULE2");
}

// The loop uses the same low byte as the stored count, so the two agree. With at most 255 labels
// of 1 + 255 bytes, a record is at most 65282 bytes and fits the directory's 16-bit length.
QByteArray EnregistrementAncien(const TVultarQuestion* q)
{
    QByteArray r;
    r += '<';
    r += char(quint8(q->LesEnrichi.Count() & 0xFF));
    for (int i = 0; i < (q->LesEnrichi.Count() & 0xFF); ++i) {
        const QByteArray s = ToAnsi(q->LesEnrichi[i]).left(255);
        r += char(quint8(s.size()));
        r += s;
    }
    return r;
}
} // namespace

void SignalerFichierBloque()
{
    ShowMessageBox(QStringLiteral("Le fichier des enrichissements est bloqué, réessayer ultérieurement"),
                   QStringLiteral("Fichier Vultar"), MB_OK);
}

// False for a null pointer and for any question that is not a TvultarQuali.
bool EstEnrichie(const TVultarQuestion* q)
{
    const auto* quali = dynamic_cast<const TvultarQuali*>(q);
    return quali && quali->Enrichie;
}

// Deletes from the end, so the labels kept do not move; a negative `DebutEnr` counts as 0.
void CouperEnrichissements(TVultarQuestion* q)
{
    const int garder = qMax(0, q->DebutEnr);
    while (q->FReponses.Count() > garder)
        q->FReponses.Delete(q->FReponses.Count() - 1);
    q->LesEnrichi.Clear();
}

bool ExisteEnrichissement(const std::vector<TVultarQuestion*>& questions)
{
    for (const TVultarQuestion* q : questions)
        if (q->LesEnrichi.Count() > 0)
            return true;
    return false;
}

// The directory has its full capacity whatever the number of questions, so records start at the
// same place in every file. A zero entry means no record.
QByteArray ImageVideAncienne(int nombreQuestions)
{
    QByteArray image(FichierP::kTailleEntete, '\0');
    image += FichierP::ConstruireBlocAncien(FichierP::kCapacite, 0, qint16(nombreQuestions));
    image += QByteArray(qint64(FichierP::kCapacite) * FichierP::kTailleEntree, '\0');
    return image;
}

QByteArray EcrireAncien(const std::vector<TVultarQuestion*>& questions)
{
    // Checked before the image is built, since the count is narrowed to 16 bits there.
    if (questions.size() > size_t(FichierP::kMaxQuestionsAncien))
        throw EFichierVultar(QStringLiteral("Trop de questions pour le fichier des enrichissements"));
    QByteArray image = ImageVideAncienne(int(questions.size()));
    for (size_t i = 0; i < questions.size(); ++i) {
        if (!EstEnrichie(questions[i]))
            continue;
        const QByteArray r = EnregistrementAncien(questions[i]);
        // Taken before the record is appended: the image's current end is where the record will
        // start, counted from the start of the records area.
        const qint64 offset = image.size() - FichierP::kDebutEnregistrements;
        if (offset > qint64(FichierP::kMaxOffsetAncien))
            throw EFichierVultar(QStringLiteral("Le fichier des enrichissements dépasse sa taille maximale"));
        const FichierP::TEntreeRepertoire e{quint32(offset), quint16(r.size())};
        // Placed by question index, so a question that is not enrichable leaves its zero entry in
        // place.
        image.replace(FichierP::kDebutRepertoire + qint64(i) * FichierP::kTailleEntree,
                      FichierP::kTailleEntree, FichierP::ConstruireEntree(e));
        image += r;
    }
    return image;
}

void LireAncien(TStream& flux, const std::vector<TVultarQuestion*>& questions, qint32 version)
{
    const FichierP::TRepertoireAncien rep = FichierP::LireRepertoireAncien(flux);
    const qint64 taille = flux.Size();
    TGrosArray tampon;
    for (size_t i = 0; i < questions.size(); ++i) {
        TVultarQuestion* q = questions[i];
        // Done before looking for a record, so a question without one also loses the labels of an
        // earlier read.
        CouperEnrichissements(q);
        if (i >= rep.Entrees.size() || rep.Entrees[i].Longueur == 0)
            continue;
        const qint64 pos = rep.Position(i);
        const qint64 longueur = rep.Entrees[i].Longueur;
        // Only this record is dropped; the following questions are still read.
        if (pos + longueur > taille)
            continue;
        // Zero beyond the record, as before the first: the record is
        // cleared once applied rather than the whole buffer before each.
        flux.SetPosition(pos);
        flux.ReadBuffer(tampon.Data(), longueur);
        q->enrichissement(version, &tampon);
        tampon.EffaceDebut(longueur);
    }
}

QByteArray EcrireFlux(const std::vector<TVultarQuestion*>& questions)
{
    TMemoryStream bloc;
    // The count precedes the records, so the enrichable questions are counted in a first pass.
    qint32 k = 0;
    for (const TVultarQuestion* q : questions)
        if (EstEnrichie(q))
            ++k;
    StreamWriteInt32(bloc, k);
    for (size_t i = 0; i < questions.size(); ++i) {
        if (!EstEnrichie(questions[i]))
            continue;
        StreamWriteInt32(bloc, qint32(i));
        questions[i]->SaveEnrichissement(bloc);
    }
    // The block is composed apart because its size goes into the header before it.
    TMemoryStream out;
    out.WriteBuffer(MagicE2().constData(), 5);
    StreamWriteInt32(out, 0);
    StreamWriteInt32(out, qint32(bloc.Size()));
    out.WriteBuffer(bloc.Memory(), bloc.Size());
    return out.Data();
}

bool LireFlux(TStream& flux, const std::vector<TVultarQuestion*>& questions)
{
    const qint64 taille = flux.Size();
    // The header: 5 magic bytes and two 4-byte integers. A refusal after this test leaves the
    // stream past the bytes already read.
    if (taille - flux.Position() < 13)
        return false;
    QByteArray magic(5, '\0');
    flux.ReadBuffer(magic.data(), 5);
    if (magic != MagicE2())
        return false;
    StreamReadInt32(flux); // reserved
    const qint32 n = StreamReadInt32(flux);
    if (n <= 0 || n >= taille)
        return false;
    // `n` can be below the stream's size and still overrun it: from position 13 in 100 bytes, 95
    // would end at 108, so the end becomes 100.
    const qint64 fin = qMin<qint64>(flux.Position() + n, taille);
    try {
        const qint32 k = StreamReadInt32(flux);
        for (qint32 j = 0; j < k && flux.Position() < fin; ++j) {
            const qint32 b = StreamReadInt32(flux);
            if (b >= 0 && b < qint32(questions.size()) && EstEnrichie(questions[size_t(b)])) {
                // Only questions with a record in the block are cut back; unlike in LireAncien,
                // the others keep the labels they hold.
                CouperEnrichissements(questions[size_t(b)]);
                questions[size_t(b)]->LoadEnrichissement(flux);
            } else {
                // Skipped whole: a closed question's record is the base's
                // length word and block, then its own length and labels.
                auto rebut = New<TvultarQuali>();
                rebut->LoadEnrichissement(flux);
            }
        }
    } catch (const Exception&) {
        // a damaged block is abandoned; what was read stays
    }
    // The stream ends up just after the block however much was read, so a failed or overlong
    // record does not shift what the caller reads next.
    flux.SetPosition(fin);
    return true;
}

} // namespace Enrichissements
