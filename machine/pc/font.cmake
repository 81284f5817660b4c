# Placeholder until the font conversion lands: defines ZOT_FONT_SOURCE.
set(ZOT_FONT_SOURCE "")
