# Sourced: a sample watch list of three entries, in the stored (scrambled) form of the value
# TrackList, for scripts that show or check a list without a user having made one.

# With the key 0 every key byte is 0 and the noise may be 0 too, so each UTF-8 byte XY of the text
# becomes the word 0XY0; the key 0000 ends the value.
orvelle_scramble_with_key_zero() {
  local hex out="" i
  hex=$(printf '%b' "$1" | od -An -v -tx1 | tr -d ' \n' | tr 'a-f' 'A-F')
  for ((i = 0; i < ${#hex}; i += 2)); do out+="0${hex:i:2}0"; done
  printf '%s0000' "$out"
}

orvelle_sample_watch_list() {
  local sample='www.example.org\thttp://www.example.org/\t1\t1\t1\r'
  sample+='nachrichten.example.net\thttps://nachrichten.example.net/aktuell\t2\t0\t2\r'
  sample+='ftp.example.com\tftp://ftp.example.com/pub/\t3\t1\t0'
  orvelle_scramble_with_key_zero "$sample"
}

# The same three entries on loopback addresses where nothing listens (port 9): for a check that
# starts Orvelle with its companion, which then fetches them and fails at once, never asking a
# name server or reaching another machine.
orvelle_loopback_watch_list() {
  local sample='Beispiel eins\thttp://127.0.0.1:9/eins\t1\t1\t1\r'
  sample+='Beispiel zwei\thttp://127.0.0.1:9/zwei\t2\t0\t2\r'
  sample+='Beispiel drei\tftp://127.0.0.1:9/pub/\t3\t1\t0'
  orvelle_scramble_with_key_zero "$sample"
}
