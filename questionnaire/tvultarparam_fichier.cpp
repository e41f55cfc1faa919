// The questionnaire file in its two layouts: the old random-access layout
// (versions below 22) and the "VULP" stream layout.
#include "questionnaire/tvultarparam.h"

#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "platform/fichiercompagnon.h"
#include "platform/sharedfile.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "questionnaire/enrichissements.h"
#include "questionnaire/fichierpformat.h"
#include "questionnaire/fichiersannexes.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/tconstantesvultar.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarinfouser.h"
#include "questionnaire/tvultarlisttvq.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquestion.h"

using namespace FichierP;

namespace {

// Prefixes the block with its byte count as a 32-bit integer. ChargerEntete and ChargerCorps rely
// on that count to find where the block ends, so they can jump past bytes they did not read.
void EcrireBloc(TStream& flux, const TMemoryStream& bloc)
{
    StreamWriteInt32(flux, qint32(bloc.Size()));
    flux.WriteBuffer(bloc.Memory(), bloc.Size());
}

// A question's syntax items, numbered with its 1-based file position.
void EcrireStxQuestion(TVultarQuestion& q, int numero, TStringList& stx)
{
    // Runs before the loop, so what gets saved is the list as this call leaves it.
    if (q.LiStx.Count() > 0)
        q.Dedoublonnage();
    for (int j = 0; j < q.LiStx.Count(); ++j)
        q.LiStx.Items(j)->Sauver(stx, numero);
}

// Saves both kinds with the number 0. Question items carry k + 1, starting at 1, so 0 cannot be
// taken for a question's position. Both image builders call this before the first question's
// items.
void EcrireRotationsEtQuotas(TvultarParam& p, TStringList& stx)
{
    for (int i = 0; i < p.Rotation.Count(); ++i)
        p.Rotation.Items(i)->Sauver(stx, 0);
    for (int i = 0; i < p.QuotaDyn.Count(); ++i)
        p.QuotaDyn.Items(i)->Sauver(stx, 0);
}

// Records of the old layout carry the codes 1 to 9, 21 and 22; a record of
// another class this program knows (a GUID question saved in this layout) is
// read by that class rather than failing the whole questionnaire. Exploded
// questions never have a record.
bool TypeAncienLisible(quint8 code)
{
    // A false answer makes ChargerAncien skip the factory and throw SErreurChargement, exactly as
    // when the factory returns no question.
    return code != 0 && code != TypeQ::QualiEclate;
}

// The limit is filled in by the thrower: kMaxQuestionsAncien for a full save, or the file's own
// capacity less one when a record is appended.
const QString STropDeQuestions =
    QStringLiteral("Le fichier .P ne peut contenir plus de %1 questions dans ce format");
const QString SVersionRefusee =
    QStringLiteral("Le fichier .P est d'une version (%1) plus récente que ce programme");
const QString STropGrand = QStringLiteral("Le fichier .P dépasse la taille que ce format peut adresser");

} // namespace

// ---- names and numbering -----------------------------------------------------------

void TvultarParam::NormaliserNom()
{
    // FExtension is compared without its dot, so a value that starts with one, or an empty one,
    // leaves the name untouched. With FExtension "P", "etude.p" becomes "etude", since case is
    // ignored, while "etude.txt" stays as it is.
    if (FExtension.isEmpty() || FExtension.startsWith(QLatin1Char('.')))
        return;
    QString ext = ExtractFileExt(FNom);
    if (ext.isEmpty())
        return;
    // Drops the leading dot so that both sides of the comparison have the same form.
    ext.remove(0, 1);
    if (ext.compare(FExtension, Qt::CaseInsensitive) == 0)
        FNom = ChangeFileExt(FNom, QString());
}

// NoVersionMax is the next number to hand out. Starting from 0, the numbers 3, 0, 7 go like this:
// the counter becomes 1, then 4 after the first question; the second takes 4 and moves it to 5;
// the third moves it to 8. A question already numbered 1 or more keeps its number.
void TvultarParam::NumeroterQuestions()
{
    if (NoVersionMax <= 0)
        NoVersionMax = 1;
    for (int i = 0; i < FLesQuestions.Count(); ++i) {
        TVultarQuestion* q = FLesQuestions.Items(i);
        if (q->NumeroUnique >= NoVersionMax)
            NoVersionMax = q->NumeroUnique + 1;
        if (q->NumeroUnique < 1)
            q->NumeroUnique = NoVersionMax++;
    }
}

// Code 1 is signalled when the magic or the version byte is missing, code 2 when an exception
// stops the reading of the header or of the body.
QString TvultarParam::MessageChargement(qint32 code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Opération réussie");
    case 1:
        return SFormatInconnu;
    case 2:
        return SErreurChargement;
    default:
        return QStringLiteral("Erreur inconnue");
    }
}

// The handler is optional. Without one the error stays silent here and the caller must go by the
// return value.
void TvultarParam::SignalerErreur(qint32 code)
{
    if (FOnError)
        FOnError(this, code, MessageChargement(code));
}

// CanLoad is passed by reference for the handler to decide. With no handler it keeps the caller's
// value, which is false in ChargerEntete, so a newer file is then refused.
void TvultarParam::SignalerVersion(qint32 version, bool& CanLoad)
{
    if (FOnVersionInformation)
        FOnVersionInformation(this, version, VersionCourante, CanLoad);
}

// ---- writing ---------------------------------------------------------------------------

void TvultarParam::sauvegarde(qint32 aVersion)
{
    // The version is stored as one byte. Without this test the cast below would wrap, 256 becoming
    // 0 and selecting the old layout.
    if (aVersion < 0 || aVersion > 255)
        throw EFichierVultar(QStringLiteral("Version de fichier .P invalide : %1").arg(aVersion));
    NormaliserNom();
    const quint8 version = quint8(aVersion);
    // Question writers see the version they write for; a failed save leaves
    // the previous file and the previous version.
    const quint8 ancienne = FVersion;
    FVersion = version;
    TStringList stx;
    QByteArray image;
    // The whole image is built in memory before the file is touched, so a question writer that
    // throws does so before any byte reaches the disk.
    try {
        if (version < kVersionFlux) {
            // ImageAncienne adds its lines to this copy. TSList itself is emptied further down,
            // after the file is written, so a failed save does not lose its pending lines.
            stx.Assign(TSList);
            image = ImageAncienne(version, stx);
        } else {
            image = ImageFlux(version);
        }
        TFileStream::SaveBytesToFile(ResolvePathForWrite(GetNomFichier()), image, TFileStream::NomSuivi);
    } catch (...) {
        FVersion = ancienne;
        throw;
    }
    // Companion files are written once the questionnaire itself is on disk. The old layout keeps
    // its syntax lines in the .STX file, whereas the stream layout carries them in its body and
    // needs at most the .cst file.
    if (version < kVersionFlux) {
        TSList.Clear();
        if (stx.Count() > 0)
            EcritLignesCompagnon(FichiersAnnexes::PourEcriture(FNom, QStringLiteral(".STX")), stx);
        FichiersAnnexes::EcrireQME(FNom, FLesQuestions2);
    } else if (!FStockeCSTInP) {
        // OuvrirFlux reads this file back when the body says that the constants are not embedded.
        EcritLignesCompagnon(FichiersAnnexes::PourEcriture(FNom, QStringLiteral(".cst")), GetConstantes());
    }
}

// Builds the fixed part first (header, count block, zeroed room for the directory), then appends
// the records, and finally patches the count and the directory in place. Syntax lines go to stx
// because this layout stores them outside the main file.
QByteArray TvultarParam::ImageAncienne(quint8 aVersion, TStringList& stx)
{
    // Refused before anything is written: the directory would run into the
    // first record.
    if (FLesQuestions.Count() > kMaxQuestionsAncien)
        throw EFichierVultar(STropDeQuestions.arg(kMaxQuestionsAncien));
    // Must precede the count block, which stores NoVersionMax.
    NumeroterQuestions();
    QByteArray image = ConstruireEnteteAncien(TMotPasse{MotPasse, PasseT, PasseS, PasseP, PasseU});
    image += ConstruireBlocAncien(kCapacite, NoVersionMax, qint16(FLesQuestions.Count()));
    // Pads up to the first record, which reserves the directory's place. The later replacements
    // swap equal lengths, so no record moves.
    image += QByteArray(kDebutEnregistrements - image.size(), '\0');

    // The background image has no field of its own in this layout and travels as a syntax line:
    // "fond.bmp" gives "IMFfond.bmp". Trimming serves the emptiness test alone; the text is added
    // untrimmed.
    if (!ImageFond.trimmed().isEmpty())
        stx.Add(QStringLiteral("IMF") + ImageFond);
    EcrireRotationsEtQuotas(*this, stx);

    std::vector<TEntreeRepertoire> entrees;
    TGrosArray tampon;
    for (int k = 0; k < FLesQuestions.Count(); ++k) {
        TVultarQuestion* q = FLesQuestions.Items(k);
        EcrireStxQuestion(*q, k + 1, stx);
        // Zeroed for each record: bytes a writer skips read back as zero.
        tampon.Fill(0);
        // The writer returns the 1-based position after its last byte: 41 means that bytes 1 to 40
        // were written, hence a length of 40.
        const qint64 longueur = qint64(q->LaSauvegarde(aVersion, tampon)) - 1;
        // A question that writes nothing gets no directory entry, which is why the final count
        // comes from the entries and not from the questions.
        if (longueur <= 0)
            continue;
        // Offsets are relative to the start of the record area, so the first record has offset 0.
        const qint64 offset = image.size() - kDebutEnregistrements;
        // Tested before the casts to 16 and 32 bits below, which would otherwise cut a large value
        // silently and point the directory at the wrong bytes.
        if (longueur > kMaxLongueurAncien || offset > qint64(kMaxOffsetAncien))
            throw EFichierVultar(STropGrand);
        entrees.push_back(TEntreeRepertoire{quint32(offset), quint16(longueur)});
        image += tampon.Mid(1, longueur);
    }
    // Replaces the provisional block, whose count was that of all the questions, with the number
    // of records really written.
    image.replace(kTailleEntete, kTailleBloc,
                  ConstruireBlocAncien(kCapacite, NoVersionMax, qint16(entrees.size())));
    for (size_t i = 0; i < entrees.size(); ++i)
        image.replace(kDebutRepertoire + qint64(i) * kTailleEntree, kTailleEntree,
                      ConstruireEntree(entrees[i]));
    return image;
}

// Produces the magic, the version byte, then a header block and a body block, each preceded by its
// length. The order of the fields is the format itself: ChargerEntete and ChargerCorps read them
// back in the same sequence without any tags, so a field added or moved here must be matched
// there.
QByteArray TvultarParam::ImageFlux(quint8 aVersion)
{
    TMemoryStream entete;
    StreamWriteInt32(entete, FLesQuestions.Count());
    StreamWriteUnicodeStr(entete, ChiffrerMotPasse(MotPasse));
    StreamWriteBool(entete, PasseT);
    StreamWriteBool(entete, PasseS);
    StreamWriteBool(entete, PasseP);
    StreamWriteBool(entete, PasseU);

    // Numbers are assigned here just when the counter was never set. The old layout renumbers at
    // each save.
    if (NoVersionMax <= 0)
        NumeroterQuestions();
    TMemoryStream corps;
    StreamWriteInt32(corps, NoVersionMax);
    // The count is written in both blocks. The one in the body drives the loop that reads the
    // questions; the one in the header gives FNbChamps its first value.
    StreamWriteInt32(corps, FLesQuestions.Count());
    // Rotation groups and quotas go first: the syntax reader takes them only
    // before any item of a question other than the first.
    TStringList stx;
    EcrireRotationsEtQuotas(*this, stx);
    // One pass fills two outputs: records go straight to the body, while syntax items accumulate
    // in stx and follow after the last record.
    for (int k = 0; k < FLesQuestions.Count(); ++k) {
        TVultarQuestion* q = FLesQuestions.Items(k);
        EcrireStxQuestion(*q, k + 1, stx);
        q->SaveToStream(corps);
    }
    StreamWriteUnicodeStr(corps, ImageFond);
    // All syntax lines travel as one string joined by CR LF, which ChargerCorps hands to
    // ChargerSyntaxe once the questions exist.
    StreamWriteUnicodeStr(corps, stx.ToQStringList().join(QStringLiteral("\r\n")));
    // Written even when false, so the reader can tell embedded constants from those kept in the
    // .cst file.
    StreamWriteBool(corps, FStockeCSTInP);
    if (FStockeCSTInP) {
        StreamWriteInt32(corps, FConstantes->Count());
        for (int i = 0; i < FConstantes->Count(); ++i)
            StreamWriteUnicodeStr(corps, FConstantes->Strings(i));
    }
    // A file of version kVersionFlux itself ends after the constants. The reader detects this from
    // the end of the block, not from the version number.
    if (aVersion > kVersionFlux) {
        InfoUser().SaveToStream(corps);
        const bool tags = IsTagsExists();
        // The flag is written whether or not there are tags, since the reader expects one byte
        // after the respondent definition.
        StreamWriteBool(corps, tags);
        if (tags)
            Tags()->SaveToStream(corps);
    }

    TMemoryStream fichier;
    fichier.WriteBuffer(MagicFlux().constData(), 4);
    StreamWriteByte(fichier, aVersion);
    EcrireBloc(fichier, entete);
    EcrireBloc(fichier, corps);
    return fichier.Data();
}

// Adds the question to the questionnaire, then to the file. In the stream layout the whole file is
// rewritten in the current version, even if it was read in an earlier one. In the old layout the
// existing records keep their bytes and one record is appended.
void TvultarParam::AjouteEtSauve(std::unique_ptr<TVultarQuestion> Q)
{
    // Taken before ownership moves into the questionnaire, since Q is empty afterwards.
    TVultarQuestion* q = Q.get();
    AjouteVraiChamps(std::move(Q));
    if (FVersion >= kVersionFlux) {
        sauvegarde(VersionCourante);
        return;
    }
    // Old layout: the record is appended and the directory extended. The
    // record is written in the file's own version, which the next reading
    // takes for the whole questionnaire.
    NormaliserNom();
    const QString chemin = ResolveExistingPath(GetNomFichier());
    // Other writers are refused for as long as this handle lives, that is until the method
    // returns. The directory read below therefore still describes the file when the new image is
    // saved.
    auto verrou = OuvrirFichierPartage(chemin.isEmpty() ? GetNomFichier() : chemin, TFileStream::fmOpenRead,
                                       TFilePartage::RefusEcriture);
    if (!verrou)
        throw EFichierVultar(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(GetNomFichier()));
    // Works on a full copy in memory: the checks below can throw without having changed the file.
    QByteArray image(verrou->Size(), '\0');
    verrou->SetPosition(0);
    verrou->ReadBuffer(image.data(), image.size());
    TMemoryStream lecture(image);
    const TRepertoireAncien rep = LireRepertoireAncien(lecture);
    TGrosArray tampon;
    const qint64 longueur = qint64(q->LaSauvegarde(FVersion, tampon)) - 1;
    // With no record to add, the file is left alone; the question stays in the questionnaire in
    // memory.
    if (longueur <= 0)
        return;
    // The entry goes after the records the directory already lists.
    const size_t index = rep.Entrees.size();
    // The record goes at the physical end of the file, even when bytes follow the last listed
    // record. The offset is counted from where this file's own records start, which depends on its
    // directory.
    const qint64 offset = image.size() - rep.DebutEnregistrements();
    // One directory slot stays unused. With a capacity of 10, a ninth record is accepted (8 + 1 is
    // below 10) and a tenth is refused (9 + 1 reaches 10), hence the limit of 9 in the message.
    if (qint64(index) + 1 >= rep.Capacite)
        throw EFichierVultar(STropDeQuestions.arg(rep.Capacite - 1));
    // A negative offset means that the file ends before its record area begins, so there is no
    // valid place to append.
    if (longueur > kMaxLongueurAncien || offset < 0 || offset > qint64(kMaxOffsetAncien))
        throw EFichierVultar(STropGrand);
    image += tampon.Mid(1, longueur);
    // The capacity is written back as read, because the directory's size and so the place of the
    // first record depend on it.
    image.replace(kTailleEntete, kTailleBloc,
                  ConstruireBlocAncien(rep.Capacite, rep.NoVersionMax, qint16(index + 1)));
    image.replace(kDebutRepertoire + qint64(index) * kTailleEntree, kTailleEntree,
                  ConstruireEntree(TEntreeRepertoire{quint32(offset), quint16(longueur)}));
    TFileStream::SaveBytesToFile(verrou->FileName(), image, TFileStream::NomSuivi);
}

// ---- reading ---------------------------------------------------------------------------

bool TvultarParam::OuvrirFlux()
{
    // For callers that need neither the bytes nor whether the file could be read.
    TMemoryStream image;
    bool lu = false;
    return OuvrirFlux(image, lu);
}

bool TvultarParam::OuvrirFlux(TMemoryStream& flux, bool& lu)
{
    // Set to true once the bytes are in memory. A false result with lu true therefore means a file
    // that was read but whose header was refused, and flux then still holds its content.
    lu = false;
    FEnChargement = true;
    // Lowers the loading flag on every way out, exceptions included.
    struct FinChargement
    {
        bool& drapeau;
        ~FinChargement() { drapeau = false; }
    } fin{FEnChargement};
    if (FListeQuestionsStatut)
        FListeQuestionsStatut->Clear();
    NormaliserNom();
    const QString chemin = ResolveExistingPath(GetNomFichier());
    // A missing file returns false without signalling an error.
    if (chemin.isEmpty() || !FileExists(chemin))
        return false;
    // The file is read once and parsed from memory: its many bounded counts
    // then cost no question to the system about the file's size.
    try {
        flux.LoadFromFile(chemin);
    } catch (const Exception&) {
        return false;
    }
    lu = true;
    flux.SetPosition(0);
    // Raised before the header is parsed and lowered again if the header is refused.
    FEstOuvert = true;
    if (!ChargerEntete(flux)) {
        FEstOuvert = false;
        return false;
    }
    // An exception while the questions are parsed is caught inside and signalled as code 2. This
    // method then goes on and returns true with the questions already read.
    ChargerCorps(flux);
    RelireEnrichissement();
    // Has to follow the body, which both sets FStockeCSTInP and empties the constants.
    if (!FStockeCSTInP) {
        const QString cst = FichiersAnnexes::Trouver(FNom, QStringLiteral(".cst"));
        if (!cst.isEmpty())
            LitLignesCompagnon(cst, *FConstantes);
    }
    ChargerLibellesCourts(false);
    return true;
}

// Checks the magic, reads the header block and decides whether the version may be loaded. On
// success the stream stands at the length of the body block, where ChargerCorps starts.
bool TvultarParam::ChargerEntete(TStream& Flx)
{
    const qint64 taille = Flx.Size();
    QByteArray magic(4, '\0');
    // Five bytes are the minimum: four for the magic and one for the version.
    if (taille - Flx.Position() < 5 || Flx.Read(magic.data(), 4) != 4 || magic != MagicFlux()) {
        SignalerErreur(1);
        return false;
    }
    FVersion = StreamReadByte(Flx);
    try {
        const qint32 n = StreamReadInt32(Flx);
        // The end is fixed from the declared length before any field is read. In a file read from
        // its start the fields begin at 9 (4 + 1 + 4), so a length of 30 puts the end at 39. A
        // negative length counts as zero.
        const qint64 fin = Flx.Position() + qMax(0, n);
        if (n > 0) {
            FNbChamps = StreamReadInt32(Flx);
            QString chiffre;
            StreamReadUnicodeStr(Flx, chiffre);
            MotPasse = DechiffrerMotPasse(chiffre);
            PasseT = StreamReadBool(Flx);
            PasseS = StreamReadBool(Flx);
            PasseP = StreamReadBool(Flx);
            PasseU = StreamReadBool(Flx);
        }
        // Jumps to the declared end whatever was read, so extra fields in a longer header are
        // skipped. A length beyond the file stops at its end.
        Flx.SetPosition(qMin(fin, taille));
    } catch (const Exception&) {
        SignalerErreur(2);
        return false;
    }
    // Tested after the header is read, so the handler is asked with the header's fields already
    // loaded.
    if (FVersion <= VersionCourante)
        return true;
    bool CanLoad = false;
    SignalerVersion(FVersion, CanLoad);
    return CanLoad;
}

// Reads the questions, the background image, the syntax and then the optional sections, whose
// presence is deduced from the bytes left in the block. The stream ends at the block's end,
// whether reading succeeded or failed.
void TvultarParam::ChargerCorps(TStream& Flx)
{
    FIsObjMemoTextInParam = false;
    const qint64 taille = Flx.Size();
    const qint32 m = StreamReadInt32(Flx);
    if (m <= 0)
        return;
    // A cut file may declare more than it holds; the end is then the file's.
    const qint64 fin = qMin(Flx.Position() + m, taille);
    bool positionne = false;
    try {
        NoVersionMax = StreamReadInt32(Flx);
        const qint32 q = StreamReadInt32(Flx);
        TailleIndividu = 0;
        // Every record holds at least its type code.
        if (q < 0 || qint64(q) * 4 > fin - Flx.Position())
            throw EFichierVultar(SErreurChargement);
        for (qint32 i = 0; i < q; ++i) {
            const qint32 code = StreamReadInt32(Flx);
            std::unique_ptr<TVultarQuestion> question = CreateQuestionFromStreamCode(code);
            // The calculation settings belong to the questionnaire and are copied to each such
            // question before it loads.
            if (auto* quali = dynamic_cast<TvultarQuali*>(question.get())) {
                quali->CalcSiManquante = fCalcSiManquante;
                quali->CalcSiFaux = fCalcSiFaux;
                quali->TypeCalcul = fTypeCalcul;
            }
            // Just the low byte of the 32-bit code is the type; the factory receives the whole
            // code.
            if (quint8(code & 0xFF) == TypeQ::MemoText)
                FIsObjMemoTextInParam = true;
            // The question is attached, listed and numbered before it loads. If its loading
            // throws, it is therefore already in the list and stays there. The plain pointer is
            // needed because the list takes ownership.
            TVultarQuestion* qu = question.get();
            Attacher(*qu);
            FLesQuestions.Add(std::move(question));
            FNbChamps = FLesQuestions.Count();
            qu->SetNoVulQuestion(FLesQuestions.Count());
            qu->LoadFromStream(Flx);
            qu->DebutEnr = qu->FReponses.Count();
        }
        QString syntaxe;
        StreamReadUnicodeStr(Flx, ImageFond);
        StreamReadUnicodeStr(Flx, syntaxe);
        FConstantes->Clear();
        // A body that ends here leaves FStockeCSTInP as it was, with no constants loaded.
        if (Flx.Position() < fin) {
            FStockeCSTInP = StreamReadBool(Flx);
            if (FStockeCSTInP) {
                const qint32 k = StreamReadInt32(Flx);
                // The same guard as for the questions, counting at least four bytes per string.
                if (k < 0 || qint64(k) * 4 > fin - Flx.Position())
                    throw EFichierVultar(SErreurChargement);
                for (qint32 i = 0; i < k; ++i) {
                    QString ligne;
                    StreamReadUnicodeStr(Flx, ligne);
                    FConstantes->Add(ligne);
                }
            }
        }
        FInfoUserDifferee = false;
        // A body without the definition (every version-22 file) has no
        // statuses: its respondent records carry none.
        if (Flx.Position() < fin)
            FInfoUser->LoadFromStream(Flx);
        else
            FInfoUser->Clear();
        // The flag byte is read only if bytes remain, so a body without it simply has no tags
        // loaded.
        if (Flx.Position() < fin && StreamReadBool(Flx))
            Tags()->LoadFromStream(Flx);
        // Set before the call, so an exception from the placement or from the syntax does not make
        // the handler place the cells a second time.
        positionne = true;
        PositionnerCellules();
        // Comes last: if the syntax fails, the questions are already complete and placed.
        ChargerSyntaxe(syntaxe);
    } catch (const Exception&) {
        // The questions read so far stay, reachable in display order.
        if (!positionne) {
            // A second failure is swallowed here so that the first is still signalled.
            try {
                PositionnerCellules();
            } catch (const Exception&) {
            }
        }
        SignalerErreur(2);
    }
    Flx.SetPosition(fin);
}

// Reads the fixed header, then the directory, then each record through the directory's entry.
// Unlike ChargerCorps, it lets its exceptions reach the caller instead of signalling a code.
void TvultarParam::ChargerAncien(TStream& Fich)
{
    // Cleared first, so that a header that cannot be read leaves no password or rights from an
    // earlier file.
    MotPasse.clear();
    PasseT = PasseS = PasseP = PasseU = false;
    FIsObjMemoTextInParam = false;

    const qint64 taille = Fich.Size();
    QByteArray entete(kTailleEntete, '\0');
    Fich.SetPosition(0);
    if (Fich.Read(entete.data(), kTailleEntete) != kTailleEntete)
        throw EFichierVultar(SErreurChargement);
    // A stream-layout file refused by the version check is not read as
    // old-layout garbage.
    if (entete.startsWith(MagicFlux()))
        throw EFichierVultar(SVersionRefusee.arg(quint8(entete[4])));
    const TMotPasse passe = LireEnteteAncien(entete);
    MotPasse = passe.MotPasse;
    PasseT = passe.PasseT;
    PasseS = passe.PasseS;
    PasseP = passe.PasseP;
    PasseU = passe.PasseU;

    const TRepertoireAncien rep = LireRepertoireAncien(Fich);
    NoVersionMax = rep.NoVersionMax;
    // Zero beyond each record's bytes, as its reader expects: each record
    // is cleared once read rather than the whole buffer before the next.
    TGrosArray tampon;
    for (size_t i = 0; i < rep.Entrees.size(); ++i) {
        // The directory gives each record's length; a record must lie in the
        // file and fit the record buffer. The last one is read up to the end
        // of the file: a file cut inside it, or whose directory counts one
        // byte more than was appended, keeps its last question, the missing
        // bytes reading as zero.
        const qint64 pos = rep.Position(i);
        // For a last entry of 120 bytes at position 1000 in a file of 1100, the length becomes
        // 100. An earlier record that overruns the file is not shortened and is refused below.
        qint64 longueur = rep.Entrees[i].Longueur;
        if (i + 1 == rep.Entrees.size() && pos < taille)
            longueur = qMin(longueur, taille - pos);
        if (longueur == 0 || pos + longueur > taille)
            throw EFichierVultar(SErreurChargement);
        // A 16-bit directory length always fits the buffer.
        Fich.SetPosition(pos);
        Fich.ReadBuffer(tampon.Data(), longueur);
        // The version is stored in each record, not in the header. After the loop FVersion is the
        // last record's, and the enrichments are then read with it.
        FVersion = tampon.Byte(1);
        // The type byte sits one place further from version 6 on. Positions in the buffer start at
        // 1.
        const quint8 type = FVersion <= 5 ? tampon.Byte(6) : tampon.Byte(7);
        std::unique_ptr<TVultarQuestion> question = TypeAncienLisible(type) ? CreateQuestion(type) : nullptr;
        if (!question)
            throw EFichierVultar(SErreurChargement);
        if (auto* quali = dynamic_cast<TvultarQuali*>(question.get())) {
            quali->CalcSiManquante = fCalcSiManquante;
            quali->CalcSiFaux = fCalcSiFaux;
            quali->TypeCalcul = fTypeCalcul;
        }
        if (type == TypeQ::MemoText)
            FIsObjMemoTextInParam = true;
        TVultarQuestion* q = question.get();
        Attacher(*q);
        q->Create(type, FVersion, &tampon, this);
        tampon.EffaceDebut(longueur);
        FLesQuestions.Add(std::move(question));
        FNbChamps = FLesQuestions.Count();
        q->SetNoVulQuestion(FLesQuestions.Count());
        q->DebutEnr = q->FReponses.Count();
        // A record without a number takes its file position: the third one, i = 2, gets 3 and sets
        // NoVersionMax to 4.
        if (q->NumeroUnique < 1) {
            q->NumeroUnique = qint32(i) + 1;
            NoVersionMax = qint32(i) + 2;
        }
    }
    // Needs all the records: it passes the complete list in file order together with the final
    // FVersion.
    LireEnrichiAncienALaLecture();
    PositionnerCellules();
}

// FLesQuestions holds the file order, while FLesQuestions2 holds the display order. The pointers
// stay owned by the questionnaire.
std::vector<TVultarQuestion*> TvultarParam::QuestionsOrdreFichier() const
{
    std::vector<TVultarQuestion*> v;
    v.reserve(size_t(FLesQuestions.Count()));
    for (int i = 0; i < FLesQuestions.Count(); ++i)
        v.push_back(FLesQuestions.Items(i));
    return v;
}

// The .e2 file is optional: if it is absent or cannot be opened, loading continues without
// enrichments.
void TvultarParam::LireEnrichiAncienALaLecture()
{
    const QString chemin = FichiersAnnexes::Trouver(FNom, QStringLiteral(".e2"));
    if (chemin.isEmpty())
        return;
    auto flux = OuvrirFichierPartage(chemin, TFileStream::fmOpenRead, TFilePartage::Autorise);
    if (!flux)
        return; // skipped silently
    // A damaged enrichment file is reported but does not fail the questionnaire, whose records are
    // already loaded.
    try {
        Enrichissements::LireAncien(*flux, QuestionsOrdreFichier(), FVersion);
    } catch (const Exception&) {
        Enrichissements::SignalerFichierBloque();
    }
}
