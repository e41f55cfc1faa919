#pragma once
// The data-entry options record in the layout of earlier documents, read by
// the container when the data-entry options class is not registered.
class TOptionDocGen;
class TStream;

// Reads the option-document record (its version and identifier survive),
// then consumes the fields that earlier writers put after it and drops
// their values. Each field is read only while the stream has bytes; a field
// cut by the end of the stream ends the reading without error.
void LitOptionDocVultarAncien(TOptionDocGen& OptionDoc, TStream& Flx);
