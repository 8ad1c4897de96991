# Sourced by the scripts, before they change folder or do anything:
#   . "$(dirname "$0")/usage.sh"
#   answer_options "$@"
# -h and --help print the script's opening comment (its usage) and end it;
# any other argument starting with "-" ends it with 2: a mistyped option
# would otherwise be taken for a file, a folder or a target.

# The opening comment of the running script, without its "#" marks.
usage() {
  sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
}

# Ends the script with 2, naming the option it does not know.
refuse_option() {
  echo "$(basename "$0"): unknown option $1 (-h shows the usage)" >&2
  exit 2
}

answer_options() {
  local argument
  for argument in "$@"; do
    case $argument in
      -h | --help) usage; exit 0 ;;
      -*) refuse_option "$argument" ;;
    esac
  done
}
