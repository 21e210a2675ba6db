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
