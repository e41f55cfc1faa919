#pragma once
// Helpers shared by the page elements: reading the fields of a block while
// bytes remain, framed blocks, lists of texts, translated texts and
// attached files.
#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/tstream.h"

#include <QString>

class IDocumentDV;
class TCopiesRessources;
class TFont;
class TObjLangue;
class TStringList;

enum class TForme : quint8 { Ansi, Large };

// Reads each field only while the block has a byte left; a field that is
// missing keeps the value it had. Every reader answers whether it read.
class LecteurChamps
{
public:
    explicit LecteurChamps(TStream& Flx) : FFlx(Flx) {}
    bool Reste() const { return !FFlx.AtEnd(); }
    bool Bool(bool& Valeur);
    bool Int(qint32& Valeur);
    bool Double(double& Valeur);
    bool Ansi(QString& Valeur);
    bool Large(QString& Valeur);
    bool Texte(QString& Valeur, TForme Forme) { return Forme == TForme::Ansi ? Ansi(Valeur) : Large(Valeur); }
    // A font text.
    bool Police(TFont& Valeur);
    // An enumeration stored as one byte.
    template <class E> bool Octet(E& Valeur)
    {
        if (!Reste())
            return false;
        Valeur = static_cast<E>(StreamReadByte(FFlx));
        return true;
    }
    // An enumeration stored as an Int32.
    template <class E> bool Enum(E& Valeur)
    {
        if (!Reste())
            return false;
        Valeur = static_cast<E>(StreamReadInt32(FFlx));
        return true;
    }
    // An Int32 count, then as many ANSI texts as the block holds, appended.
    bool ListeAnsi(TStringList& Liste);

private:
    TStream& FFlx;
};

// Int32 count, then the lines as ANSI texts.
void EcritListeAnsi(TStream& Flx, const TStringList& Liste);

// A framed payload: the size, then the inner block, read into Bloc (at its
// start) when bytes follow. True only when the block holds bytes; false at
// the end of the stream or for an empty block. A size beyond the bytes left
// is damage.
bool LitCadreAction(TStream& Stream, TMemoryStream& Bloc);

// The payload Ecrit writes into a block of its own, written framed: its
// size, then its bytes.
template <class F> void EcritCadreAction(TStream& Stream, F&& Ecrit)
{
    TMemoryStream bloc;
    Ecrit(bloc);
    WriteSubBlock(Stream, bloc);
}

// The stored text, or its translation in the active language when the
// document translates into another language than its reference.
QString TexteTraduit(const IDocumentDV* Document, const QString& Texte, const TObjLangue& Traductions);

// "type : text" with every CR LF of the text turned into one blank.
QString NomChampElement(const QString& Type, const QString& Texte);

// Appends the file when it exists and is not listed yet.
void AjouteFichierAttache(TStringList& Liste, const QString& Fichier);
// Appends the files an HTML template refers to (the template among them
// with GardeModele) that are not listed yet; false when the template
// cannot be read.
bool AjouteFichiersModele(TStringList& Liste, const QString& Modele, bool GardeModele);
// Copies an existing file into the folder without overwriting; on success
// the stored name becomes the source's path.
void CopieSansEcraser(TCopiesRessources& Copies, const QString& Dossier, const QString& Source,
                      QString& Stocke);
