#pragma once
#include "platform/exception.h"

#include <functional>

class QByteArray;
class QString;

// A page or side file of a generation that could not be written whole. The
// generation stops there: its pages would name a file that is not what they
// need, so it is no finished generation. The text names the file, says why
// and what to do. A write error, so that a caller that handles those still
// recognises it.
SAISIE_DECLARE_EXCEPTION(EFichierNonGenere, EWriteError)

// Writes `octets` under `chemin` whole or not at all, the name taken as it
// is: a link, a second name, a pipe or a folder there is refused and left
// as it is (nothing it leads to is touched), and nothing waits. Raises
// EFichierNonGenere when the file is not written, the previous file then
// as it was.
void EcritFichierGenere(const QString& chemin, const QByteArray& octets);

// Copies `source` over `destination` (its name taken as it is) for a
// generation; raises EFichierNonGenere when it is not copied. `ecraser`
// false keeps a regular file of one name already there as the copy.
void CopieFichierGenere(const QString& source, const QString& destination, bool ecraser = true);

// Runs `ecrit`, a save of a generated file that raises the stream errors
// naming its file, and raises any of them as EFichierNonGenere.
void GenereFichier(const std::function<void()>& ecrit);

// The text of a generated file not written, from the reason naming it.
QString TexteFichierNonGenere(const QString& raison);
